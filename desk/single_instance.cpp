// One companion per session.
#include "desk/single_instance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <cstdio>
#include <utility>

namespace desk {
namespace {

const QString ObjectPath = QStringLiteral("/org/vancal/Desk");
const QString Interface = QStringLiteral("org.vancal.Desk");
const QString ShowCardMethod = QStringLiteral("ShowCard");

// The one method the companion serves: show the card.
class DeskObject : public QDBusVirtualObject {
  public:
    explicit DeskObject(std::function<void()> showCard) : showCard_(std::move(showCard)) {}

    QString introspect(const QString& /*path*/) const override {
        return QStringLiteral(
            "<interface name=\"org.vancal.Desk\">"
            "<method name=\"ShowCard\"/></interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        if (message.interface() != Interface || message.member() != ShowCardMethod) return false;
        showCard_();
        bus.send(message.createReply());
        return true;
    }

  private:
    std::function<void()> showCard_;
};

}  // namespace

Instance ClaimInstance(std::function<void()> showCard) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr,
                     "vancal-desk: no session bus: a second start will not find this one\n");
        return Instance::First;
    }
    // The object first, so a start that finds the name finds the method behind it.
    static DeskObject object(std::move(showCard));
    bus.registerVirtualObject(ObjectPath, &object);
    const auto reply = bus.interface()->registerService(
        QString::fromLatin1(DeskBusName), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Instance::First;
    bus.unregisterObject(ObjectPath);
    const QDBusMessage answer = bus.call(QDBusMessage::createMethodCall(
        QString::fromLatin1(DeskBusName), ObjectPath, Interface, ShowCardMethod));
    if (answer.type() == QDBusMessage::ErrorMessage)
        std::fprintf(stderr, "vancal-desk: the running companion did not answer: %s\n",
                     answer.errorMessage().toLocal8Bit().constData());
    return Instance::Another;
}

}  // namespace desk
