// vancal-desk's state and work.
#include "desk/companion.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>

#include "desk/day_icon.h"
#include "desk/desk_texts.h"
#include "desk/desk_words.h"
#include "desk/notifier.h"
#include "desk/settings_dialog.h"
#include "desk/translated.h"
#include "month/month_words.h"
#include "platform/ui/ui.h"

namespace desk {
namespace {

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

bool StartProgram(const QString& name, const QStringList& arguments, qint64* pid) {
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    const QString program =
        QFileInfo(beside).isExecutable() ? beside : QStandardPaths::findExecutable(name);
    if (program.isEmpty() || !QProcess::startDetached(program, arguments, {}, pid)) {
        std::fprintf(stderr, "vancal-desk: cannot start %s\n", name.toLocal8Bit().constData());
        return false;
    }
    return true;
}

Companion::Companion() {
    ReadSettings();
    menu_.setLayoutDirection(Qt::RightToLeft);
    connect(menu_.addAction(Words(ShowCardText)), &QAction::triggered, this, &Companion::ShowCard);
    connect(menu_.addAction(Translated(vancal::MonthWindowTitle)), &QAction::triggered, this,
            &Companion::ShowMonth);
    connect(menu_.addAction(Words(ConverterText)), &QAction::triggered, this,
            [] { StartProgram(QStringLiteral("vancal-convert"), {QStringLiteral("--dialog")}); });
    connect(menu_.addAction(Words(SettingsText)), &QAction::triggered, this,
            &Companion::OpenSettings);
    reminders_ = menu_.addAction(Words(RemindersText));
    reminders_->setCheckable(true);
    reminders_->setChecked(settings_.reminders);
    connect(reminders_, &QAction::toggled, this, &Companion::SetReminders);
    menu_.addSeparator();
    connect(menu_.addAction(Words(QuitText)), &QAction::triggered, qApp, &QApplication::quit);
    tray_.setContextMenu(&menu_);
    connect(&tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick)
                    ShowCard();
            });

    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, &Companion::Wake);
    connect(&watch_, &ClockWatch::ClockChanged, this, &Companion::Wake);
    connect(&watch_, &ClockWatch::SettingsChanged, this, [this] {
        ReadSettings();
        Wake();
    });
    Wake();
    tray_.show();
}

void Companion::ShowCard() {
    // A card that shows comes forward, and one still starting shows by itself: only when
    // there is neither does a card start, so a burst of calls starts one card.
    if (platform::TellSingleInstance("card") || card_.Running()) return;
    qint64 pid = 0;
    if (StartProgram(QStringLiteral("vancal"), {QStringLiteral("--window")}, &pid))
        card_.Follow(pid);
}

// One timetable at a time; opened again, it comes forward with the site as it is now.
void Companion::ShowMonth() {
    if (month_ == nullptr) {
        month_ = new MonthWindow(site_, settings_.hourClock);
        month_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        month_->SetSite(site_, settings_.hourClock);
    }
    month_->show();
    month_->raise();
    month_->activateWindow();
}

void Companion::ReadSettings() {
    settings_ = ReadDeskSettings();
    site_ = ReadSite();
    if (reminders_ != nullptr) {
        const QSignalBlocker quiet(reminders_);
        reminders_->setChecked(settings_.reminders);
    }
}

void Companion::SetReminders(bool on) {
    settings_.reminders = on;
    if (!WriteDeskSettings(settings_))
        std::fprintf(stderr, "vancal-desk: the settings could not be saved\n");
}

void Companion::OpenSettings() {
    if (settingsOpen_) return;
    settingsOpen_ = true;
    if (RunSettingsDialog(site_, settings_, watch_)) ReadSettings();
    settingsOpen_ = false;
    Wake();
}

void Companion::Wake() {
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const Instant now = nowMs / 1000;
    const ReminderSchedule::Step step =
        schedule_.Wake(site_, settings_.prayers[0].minutesBefore, now);
    for (const Reminder& reminder : step.announce) {
        if (!settings_.reminders) break;
        const NotificationText text = ReminderText(site_, reminder, settings_.hourClock);
        if (!Notify(text.summary, text.body,
                    settings_.prayers[static_cast<std::size_t>(reminder.prayer)].sound !=
                        SoundChoice::None))
            std::fprintf(stderr, "vancal-desk: no session bus for the reminder\n");
    }
    const int day = HijriDayOf(site_, SiteClockAt(site_, now).date);
    if (day != shownDay_) {
        tray_.setIcon(DayIcon(day));
        shownDay_ = day;
    }
    tray_.setToolTip(Utf8(TooltipText(site_, now, settings_.hourClock)));
    // The tooltip counts minutes, so the next event is at the latest the next minute; the day
    // and the icon change on a minute too.
    const Instant nextMinute = now - now % 60 + 60;
    const Instant next = std::min(step.next.remindAt, nextMinute);
    wake_.start(static_cast<int>(std::max<qint64>(1, next * 1000 - nowMs)));
}

}  // namespace desk
