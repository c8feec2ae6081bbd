// vancal-desk's state and work: the tray icon with its tooltip and menu, the reminders, and
// the one timer that wakes it at its next event.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include "desk/clock_watch.h"
#include "desk/desk_settings.h"
#include "desk/month_window.h"
#include "desk/reminder_schedule.h"
#include "desk/started_process.h"

namespace desk {

// Starts `name` (vancal, vancal-convert) with `arguments`, from beside this program, else
// from PATH, and gives its process id in `pid` when asked; false when neither has it or it
// cannot start.
bool StartProgram(const QString& name, const QStringList& arguments, qint64* pid = nullptr);

class Companion : public QObject {
    Q_OBJECT

  public:
    Companion();

    void ShowCard();
    void ShowMonth();

  private:
    // Works out what is due now: announces a reminder that has come, refreshes the icon and
    // the tooltip, and sets the timer for the next event.
    void Wake();
    void ReadSettings();
    void SetReminders(bool on);
    void OpenSettings();

    QSystemTrayIcon tray_;
    QMenu menu_;
    QAction* reminders_ = nullptr;
    QTimer wake_;
    ClockWatch watch_;
    ReminderSchedule schedule_;
    Site site_;
    DeskSettings settings_;
    int shownDay_ = -1;
    bool settingsOpen_ = false;
    StartedProcess card_;          // the card window last started here
    QPointer<MonthWindow> month_;  // the month's timetable while it is open
};

}  // namespace desk
