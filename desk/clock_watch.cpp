// What makes the companion work its schedule out again.
#include "desk/clock_watch.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QDBusConnection>
#include <cstdint>

#include "platform/base/profile.h"

namespace desk {

ClockWatch::ClockWatch() {
    clockTimer_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (clockTimer_ >= 0) {
        ArmClockTimer();
        clockNotifier_ = std::make_unique<QSocketNotifier>(clockTimer_, QSocketNotifier::Read);
        connect(clockNotifier_.get(), &QSocketNotifier::activated, this,
                &ClockWatch::ClockTimerReady);
    }
    // logind says when the machine goes to sleep and when it is back; no system bus, or no
    // logind, leaves the clock timer and the next event to notice.
    QDBusConnection::systemBus().connect(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
        SLOT(PrepareForSleep(bool)));
    // The settings file is replaced whole by every write, so its folder is watched.
    folder_ = platform::ProfileDirectory();
    WatchSettingsFolder();
    connect(&settings_, &QFileSystemWatcher::directoryChanged, this, &ClockWatch::FolderChanged);
}

void ClockWatch::WatchSettingsFolder() {
    if (folder_.empty()) return;
    // A user who has not stored a setting yet has no folder: the first `vancal /c` makes it,
    // and what it stores must be read then, not at the next login.
    std::filesystem::path watched = folder_;
    std::error_code error;
    while (!std::filesystem::is_directory(watched, error) && watched.has_relative_path())
        watched = watched.parent_path();
    const QString path = QString::fromStdString(watched.string());
    if (path.isEmpty() || settings_.directories() == QStringList{path}) return;
    if (!settings_.directories().isEmpty()) settings_.removePaths(settings_.directories());
    settings_.addPath(path);
}

void ClockWatch::FolderChanged(const QString& path) {
    const QString folder = QString::fromStdString(folder_.string());
    const bool inFolder = path == folder;
    // The folder may have appeared, or gone with the watch on it.
    WatchSettingsFolder();
    if (inFolder || settings_.directories() == QStringList{folder}) Q_EMIT SettingsChanged();
}

ClockWatch::~ClockWatch() {
    clockNotifier_.reset();
    if (clockTimer_ >= 0) ::close(clockTimer_);
}

void ClockWatch::ArmClockTimer() {
    // An expiry that never comes: the timer only ever ends cancelled, by a setting of the clock.
    itimerspec never{};
    never.it_value.tv_sec = std::int64_t{1} << 40;
    ::timerfd_settime(clockTimer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr);
}

void ClockWatch::ClockTimerReady() {
    std::uint64_t expirations = 0;
    // A read fails with ECANCELED once the clock was set; the timer must be armed again.
    if (::read(clockTimer_, &expirations, sizeof expirations) < 0) {
        ArmClockTimer();
        Q_EMIT ClockChanged();
    }
}

void ClockWatch::PrepareForSleep(bool sleeping) {
    if (!sleeping) Q_EMIT ClockChanged();
}

}  // namespace desk
