// A reminder on the desktop.
#include "desk/notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include "desk/desk_texts.h"

namespace desk {
namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");

// NotificationClosed's reason when the user dismissed it.
constexpr uint DismissedByUser = 2;

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Runs `then` with the reply once it comes, never blocking the companion's loop.
template <typename Reply, typename Then>
void OnReply(const QDBusMessage& call, QObject* owner, Then then) {
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner,
                     [then](QDBusPendingCallWatcher* done) {
                         then(QDBusPendingReply<Reply>(*done));
                         done->deleteLater();
                     });
}

}  // namespace

Notifier::Notifier() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                SLOT(ActionInvoked(uint, QString)));
    bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                SLOT(NotificationClosed(uint, uint)));
}

bool Notifier::Show(const Alert& alert, int tag) {
    if (!QDBusConnection::sessionBus().isConnected()) return false;
    // Asked each time: the service may have changed since the last alert. One that does
    // not answer is sent the plain notification, which may start one.
    OnReply<QStringList>(
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("GetCapabilities")),
        this, [this, alert, tag](const QDBusPendingReply<QStringList>& capabilities) {
            Send(
                alert, tag,
                capabilities.isValid() && capabilities.value().contains(QStringLiteral("actions")));
        });
    return true;
}

void Notifier::Send(const Alert& alert, int tag, bool actions) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    QStringList offered;
    if (actions && alert.stop)
        offered << QString::fromLatin1(StopActionKey) << Utf8(StopActionText());
    if (actions && alert.snoozeMinutes > 0)
        offered << QString::fromLatin1(SnoozeActionKey) << Utf8(SnoozeText(alert.snoozeMinutes));
    QVariantMap hints;
    hints.insert(QStringLiteral("category"), QStringLiteral("x-vancal.prayer"));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar{1}));
    // The sound is ours: a service that plays sounds of its own should not add another.
    hints.insert(QStringLiteral("suppress-sound"), true);
    const int timeout = -1;  // the service's own
    call << QStringLiteral("vancal-desk") << 0U << QStringLiteral("vancal-convert")
         << Utf8(alert.summary) << Utf8(alert.body) << offered << hints << timeout;
    OnReply<uint>(call, this, [this, tag](const QDBusPendingReply<uint>& id) {
        if (id.isValid()) shown_[id.value()] = tag;
    });
}

void Notifier::ActionInvoked(uint id, const QString& key) {
    const auto shown = shown_.find(id);
    if (shown != shown_.end()) Q_EMIT Acted(shown->second, key);
}

void Notifier::NotificationClosed(uint id, uint reason) {
    const auto shown = shown_.find(id);
    if (shown == shown_.end()) return;
    const int tag = shown->second;
    shown_.erase(shown);
    Q_EMIT Closed(tag, reason == DismissedByUser);
}

}  // namespace desk
