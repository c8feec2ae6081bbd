// Holds a name on the session bus and serves nothing under it, as another program that took
// the companion's name would: prints "held" once it holds it, and runs until it is ended.
//
//   bus-name-holder NAME
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bus-name-holder NAME\n", stderr);
        return 2;
    }
    const QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    const auto reply = bus.interface()->registerService(
        QString::fromLocal8Bit(argv[1]), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        std::fprintf(stderr, "bus-name-holder: %s could not be held\n", argv[1]);
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
