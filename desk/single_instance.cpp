// One companion per session: the first holds the name org.vancal.Desk on the session bus.
//
// A name on the bus rather than the card window's socket (platform/ui/single_instance.cpp):
// the name is the companion's public interface, on which other programs call ShowCard, and
// the bus already gives a name to one connection at a time and frees it when that one ends.
// A socket claim beside it would be a second claim that could disagree with the first (this
// companion holding the socket, a stranger the name). The companion's notifications need the
// session bus anyway, where the card must run on a bare display with none.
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
// How long a second start waits for the holder of the name to show the card.
constexpr int AnswerWaitMs = 10000;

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
    // A companion answers at once; whatever else holds the name may never answer.
    const QDBusMessage answer =
        bus.call(QDBusMessage::createMethodCall(QString::fromLatin1(DeskBusName), ObjectPath,
                                                Interface, ShowCardMethod),
                 QDBus::Block, AnswerWaitMs);
    if (answer.type() != QDBusMessage::ErrorMessage) return Instance::Another;
    std::fprintf(stderr, "vancal-desk: %s is held by a program that does not show the card: %s\n",
                 DeskBusName, answer.errorMessage().toLocal8Bit().constData());
    return Instance::NotACompanion;
}

}  // namespace desk
