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
    const std::filesystem::path folder = platform::ProfileDirectory();
    if (!folder.empty() && std::filesystem::is_directory(folder))
        settings_.addPath(QString::fromStdString(folder.string()));
    connect(&settings_, &QFileSystemWatcher::directoryChanged, this, &ClockWatch::SettingsChanged);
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
