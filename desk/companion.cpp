// vancal-desk's state and work.
#include "desk/companion.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>

#include "desk/day_icon.h"
#include "desk/desk_texts.h"
#include "desk/desk_words.h"
#include "desk/first_site.h"
#include "desk/locate_me.h"
#include "desk/prayer_sound.h"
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
    if (std::optional<std::string> name = StoreSiteOfZone())
        found_ = FoundSite{FoundBy::TimeZone, std::move(*name)};
    ReadSettings();
    menu_.setLayoutDirection(TextsDirection());
    stopSound_ = menu_.addAction(Utf8(StopSoundText()));
    stopSound_->setVisible(false);
    connect(stopSound_, &QAction::triggered, &player_, &SoundPlayer::Stop);
    connect(&player_, &SoundPlayer::Finished, this, &Companion::SoundChanged);
    connect(&notifier_, &Notifier::Acted, this, &Companion::AlertActed);
    connect(&notifier_, &Notifier::Closed, this, &Companion::AlertClosed);
    connect(menu_.addAction(Translated(ShowCardText)), &QAction::triggered, this,
            &Companion::ShowCard);
    connect(menu_.addAction(Translated(vancal::MonthWindowTitle)), &QAction::triggered, this,
            &Companion::ShowMonth);
    connect(menu_.addAction(Translated(ConverterText)), &QAction::triggered, this,
            [] { StartProgram(QStringLiteral("vancal-convert"), {QStringLiteral("--dialog")}); });
    connect(menu_.addAction(Translated(QiblaText)), &QAction::triggered, this,
            &Companion::ShowQibla);
    connect(menu_.addAction(Translated(LocateText)), &QAction::triggered, this,
            &Companion::LocateMe);
    connect(menu_.addAction(Translated(SettingsText)), &QAction::triggered, this,
            &Companion::OpenSettings);
    reminders_ = menu_.addAction(Translated(RemindersText));
    reminders_->setCheckable(true);
    reminders_->setChecked(settings_.reminders);
    connect(reminders_, &QAction::toggled, this, &Companion::SetReminders);
    menu_.addSeparator();
    connect(menu_.addAction(Translated(QuitText)), &QAction::triggered, qApp, &QApplication::quit);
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
    if (found_ && SiteName(site_) != found_->name) found_.reset();
    if (qibla_.isVisible())
        qibla_.ShowFor(site_, QDateTime::currentSecsSinceEpoch(), settings_.hourClock);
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

void Companion::ShowQibla() {
    qibla_.ShowFor(site_, QDateTime::currentSecsSinceEpoch(), settings_.hourClock);
    qibla_.show();
    qibla_.raise();
    qibla_.activateWindow();
}

void Companion::LocateMe() {
    if (locating_) return;
    locating_ = true;
    const LocateResult result = LocateAndStoreSite(std::chrono::seconds(20));
    ReadSettings();
    if (result.stored) found_ = FoundSite{FoundBy::LocationService, *result.stored};
    Wake();
    QMessageBox box(QMessageBox::Information, Translated(LocateText),
                    Utf8(LocateMessage(result, SiteName(site_))), QMessageBox::Ok);
    box.setLayoutDirection(TextsDirection());
    box.exec();
    locating_ = false;
}

void Companion::Wake() {
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const Instant now = nowMs / 1000;
    const ReminderSchedule::Step step = schedule_.Wake(site_, settings_, now);
    quiet_ = QuietAt(site_, settings_.silenceMinutes, now);
    for (const Reminder& reminder : step.announce) {
        if (!settings_.reminders) break;
        // The quiet after a prayer's time is opened by that prayer's own alert; only what
        // the user asked to be brought again comes into it.
        const bool opensQuiet = reminder.kind == ReminderKind::Prayer &&
                                reminder.remindAt == reminder.prayerTime &&
                                reminder.prayer != SunriseIndex;
        if (quiet_ && !opensQuiet && !reminder.snoozed) continue;
        Announce(reminder);
    }
    HoldOthers();
    const int day = HijriDayOf(site_, SiteClockAt(site_, now).date);
    if (day != shownDay_) {
        tray_.setIcon(DayIcon(day));
        shownDay_ = day;
    }
    std::string tip = TooltipText(site_, now, settings_.hourClock, settings_.imsakMinutes);
    if (found_) tip += '\n' + FoundSiteText(found_->by, found_->name);
    tray_.setToolTip(Utf8(tip));
    // The tooltip counts minutes, so the next event is at the latest the next minute; the day,
    // the icon and the quiet after a prayer change on a minute too.
    const Instant nextMinute = now - now % 60 + 60;
    const Instant next = step.next ? std::min(step.next->remindAt, nextMinute) : nextMinute;
    wake_.start(static_cast<int>(std::max<qint64>(1, next * 1000 - nowMs)));
}

void Companion::Announce(const Reminder& reminder) {
    const NotificationText text = ReminderText(site_, reminder, settings_.hourClock);
    // The prayer's own sound, the adhan, calls to it at its time; a reminder ahead of it
    // only chimes.
    const bool atTime =
        reminder.kind == ReminderKind::Prayer && reminder.remindAt >= reminder.prayerTime;
    const std::string file = SoundFileOf(settings_, reminder.prayer);
    const int tag = nextTag_++;
    if (!file.empty() && player_.Play(atTime ? file : ChimeSoundFile, settings_.volume)) {
        soundOf_ = tag;
        SoundChanged();
    }
    alerts_[tag] = reminder;
    const Alert alert{text.summary, text.body, soundOf_ == tag, SnoozeMinutes()};
    if (!notifier_.Show(alert, tag))
        std::fprintf(stderr, "vancal-desk: no session bus for the reminder\n");
}

void Companion::AlertActed(int tag, const QString& key) {
    const auto alert = alerts_.find(tag);
    if (alert == alerts_.end()) return;
    // Either answer silences the alert now.
    if (soundOf_ == tag) player_.Stop();
    if (key == QLatin1String(SnoozeActionKey)) {
        const Instant now = QDateTime::currentSecsSinceEpoch();
        schedule_.Snooze(alert->second, now + Instant{SnoozeMinutes()} * 60);
        Wake();
    }
}

int Companion::SnoozeMinutes() const {
    return std::clamp(settings_.snoozeMinutes, 1, 60);
}

void Companion::AlertClosed(int tag, bool byUser) {
    // An alert put away by hand takes its sound with it; one the service let expire leaves
    // the adhan to its end.
    if (byUser && soundOf_ == tag) player_.Stop();
    alerts_.erase(tag);
    HoldOthers();
}

void Companion::SoundChanged() {
    if (!player_.Playing()) soundOf_ = -1;
    stopSound_->setVisible(player_.Playing());
    HoldOthers();
}

void Companion::HoldOthers() {
    const Instant now = QDateTime::currentSecsSinceEpoch();
    // A service that holds notifications holds the companion's too: its alert stays in sight
    // while its sound plays, and for the quiet's first minute (a service may keep it shown
    // without ever saying that it closed).
    const bool ownInSight =
        player_.Playing() || (!alerts_.empty() && quiet_ && now < quiet_->from + 60);
    hold_.Set(quiet_ && !ownInSight);
}

}  // namespace desk
