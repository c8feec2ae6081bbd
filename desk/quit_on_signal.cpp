// Ends the companion's loop on the session's signals.
#include "desk/quit_on_signal.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace desk {
namespace {

sigset_t SessionSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int each : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&signals, each);
    return signals;
}

}  // namespace

void HoldSessionSignals() {
    const sigset_t signals = SessionSignals();
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void QuitOnSessionSignals() {
    // The signals come as reads of a descriptor in the loop, not in a handler: quitting from
    // the loop is safe where a handler could do nothing.
    const sigset_t signals = SessionSignals();
    const int descriptor = ::signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
    if (descriptor < 0) {
        ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
        return;
    }
    auto* notifier =
        new QSocketNotifier(descriptor, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [descriptor] {
        signalfd_siginfo info;
        while (::read(descriptor, &info, sizeof info) == sizeof info) {
        }
        QCoreApplication::quit();
    });
}

}  // namespace desk
