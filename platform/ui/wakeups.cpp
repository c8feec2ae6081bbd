// What wakes the message loop besides Qt's own events: a descriptor with something to read,
// and the signals that ask a program to end.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <map>
#include <memory>

#include "platform/ui/objects.h"

namespace platform {
namespace {

std::map<int, std::unique_ptr<QSocketNotifier>>& Watches() {
    static auto* watches = new std::map<int, std::unique_ptr<QSocketNotifier>>;
    return *watches;
}

// The signal handler's end of the pipe whose other end the message loop watches.
int signalWriteEnd = -1;

void OnEndingSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up: nothing is lost when this write fails.
    [[maybe_unused]] const ssize_t written = write(signalWriteEnd, &byte, 1);
    errno = saved;
}

}  // namespace

void WatchDescriptor(int descriptor, std::function<void()> ready) {
    Watches().erase(descriptor);
    if (!ready || descriptor < 0 || QCoreApplication::instance() == nullptr) return;
    auto notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, std::move(ready));
    Watches().emplace(descriptor, std::move(notifier));
}

bool QuitOnEndingSignals() {
    if (signalWriteEnd >= 0) return true;
    if (QCoreApplication::instance() == nullptr) return false;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    signalWriteEnd = ends[1];
    const int readEnd = ends[0];
    WatchDescriptor(readEnd, [readEnd] {
        char bytes[16];
        while (read(readEnd, bytes, sizeof bytes) > 0) {
        }
        PostQuitMessage(0);
    });
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    return true;
}

}  // namespace platform
