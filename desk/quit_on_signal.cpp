// Ends the companion's loop on the session's signals.
#include "desk/quit_on_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace desk {
namespace {

int arrived[2] = {-1, -1};  // a pipe: the handler writes, the loop reads

void Arrived(int) {
    // All a handler may safely do: say so, in one write that never blocks.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(arrived[1], &byte, 1);
}

}  // namespace

void QuitOnSessionSignals() {
    if (::pipe2(arrived, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier =
        new QSocketNotifier(arrived[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(arrived[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = Arrived;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int each : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(each, &action, nullptr);
}

}  // namespace desk
