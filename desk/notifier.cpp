// A reminder on the desktop.
#include "desk/notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>

namespace desk {

bool Notify(const std::string& summary, const std::string& body, bool sound) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("category"), QStringLiteral("x-vancal.prayer"));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar{1}));
    // The sound is ours: a service that plays sounds of its own should not add another.
    hints.insert(QStringLiteral("suppress-sound"), true);
    const int timeout = -1;  // the service's own
    call << QStringLiteral("vancal-desk") << 0U << QStringLiteral("vancal-convert")
         << QString::fromStdString(summary) << QString::fromStdString(body) << QStringList()
         << hints << timeout;
    const bool sent = bus.send(call);
    if (sound)
        QProcess::startDetached(QStringLiteral("paplay"), {QString::fromLatin1(ReminderSoundFile)});
    return sent;
}

}  // namespace desk
