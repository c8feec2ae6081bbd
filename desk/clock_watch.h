// What makes the companion work its schedule out again between its own events: the system
// clock set, the machine back from sleep, the settings file changed.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSocketNotifier>
#include <filesystem>
#include <memory>

namespace desk {

class ClockWatch : public QObject {
    Q_OBJECT

  public:
    ClockWatch();
    ~ClockWatch() override;

  Q_SIGNALS:
    void ClockChanged();     // set, or the machine resumed
    void SettingsChanged();  // the settings folder changed, or it appeared

  private Q_SLOTS:
    void PrepareForSleep(bool sleeping);

  private:
    void ArmClockTimer();
    void ClockTimerReady();
    // Watches the settings folder, or while it is missing the nearest folder above it.
    void WatchSettingsFolder();
    void FolderChanged(const QString& path);

    int clockTimer_ = -1;  // a timerfd the kernel cancels when the real-time clock is set
    std::unique_ptr<QSocketNotifier> clockNotifier_;
    std::filesystem::path folder_;  // the settings folder; empty when there is none
    QFileSystemWatcher settings_;
};

}  // namespace desk
