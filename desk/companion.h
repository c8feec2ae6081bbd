// vancal-desk's state and work: the tray icon with its tooltip and menu, the reminders, and
// the one timer that wakes it at its next event.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <map>
#include <optional>

#include "desk/clock_watch.h"
#include "desk/desk_settings.h"
#include "desk/desk_texts.h"
#include "desk/month_window.h"
#include "desk/notification_hold.h"
#include "desk/notifier.h"
#include "desk/qibla_window.h"
#include "desk/quiet_time.h"
#include "desk/reminder_schedule.h"
#include "desk/sound_player.h"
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
    // Shows the reminder's notification and plays its sound.
    void Announce(const Reminder& reminder);
    // The user's answer to an alert: stop its sound, or bring it again later.
    void AlertActed(int tag, const QString& key);
    void AlertClosed(int tag, bool byUser);
    int SnoozeMinutes() const;  // 1 to 60
    void SoundChanged();
    // Asks the desktop to hold other notifications in the quiet after a prayer's time, once
    // the companion's own alert that opened it has been heard and seen.
    void HoldOthers();
    void ReadSettings();
    void SetReminders(bool on);
    void OpenSettings();
    void ShowQibla();
    void LocateMe();

    QSystemTrayIcon tray_;
    QMenu menu_;
    QAction* reminders_ = nullptr;
    QAction* stopSound_ = nullptr;  // shows while a sound plays
    QTimer wake_;
    ClockWatch watch_;
    ReminderSchedule schedule_;
    Site site_;
    DeskSettings settings_;
    Notifier notifier_;
    SoundPlayer player_;
    std::map<int, Reminder> alerts_;  // the notifications shown, by their tags
    int nextTag_ = 0;
    int soundOf_ = -1;            // the tag of the alert whose sound plays
    std::optional<Quiet> quiet_;  // the quiet after a prayer now, as of the last wake
    NotificationHold hold_;
    int shownDay_ = -1;
    bool settingsOpen_ = false;
    StartedProcess card_;          // the card window last started here
    QPointer<MonthWindow> month_;  // the month's timetable while it is open
    QiblaWindow qibla_;
    // The site the companion found itself, which the tooltip tells of until another is chosen.
    struct FoundSite {
        FoundBy by;
        std::string name;
    };
    std::optional<FoundSite> found_;
    bool locating_ = false;
};

}  // namespace desk
