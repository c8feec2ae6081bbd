// The location service's client, over Qt's D-Bus support.
#include "platform/location/geoclue_client.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <cmath>

#include "platform/base/cp1256.h"

namespace platform {
namespace {

const QString Service = QStringLiteral("org.freedesktop.GeoClue2");
const QString ManagerPath = QStringLiteral("/org/freedesktop/GeoClue2/Manager");
const QString ManagerInterface = QStringLiteral("org.freedesktop.GeoClue2.Manager");
const QString ClientInterface = QStringLiteral("org.freedesktop.GeoClue2.Client");
const QString LocationInterface = QStringLiteral("org.freedesktop.GeoClue2.Location");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
// The program as the service shows it to the user and the user's agent allows it.
const QString DesktopId = QStringLiteral("vancal-desk");
// The service's accuracy levels: none 0, country 1, city 4, neighbourhood 5, street 6,
// exact 8. A city is all the prayer times need, and the least the user gives away.
constexpr quint32 CityAccuracy = 4;
// Each call's own bound; the service itself answers at once.
constexpr int CallMilliseconds = 5000;

// Waits for the client's LocationUpdated and keeps the new location's path.
class LocationWaiter : public QObject {
    Q_OBJECT

  public:
    explicit LocationWaiter(QEventLoop& loop) : loop_(loop) {}
    QString location;

  public Q_SLOTS:
    void Updated(const QDBusObjectPath&, const QDBusObjectPath& now) {
        location = now.path();
        loop_.quit();
    }

  private:
    QEventLoop& loop_;
};

QDBusMessage Call(QDBusConnection& bus, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(Service, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, CallMilliseconds);
}

bool Failed(const QDBusMessage& reply, GeoClueAnswer& answer) {
    if (reply.type() != QDBusMessage::ErrorMessage) return false;
    const QString name = reply.errorName();
    const bool absent = name == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") ||
                        name == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner");
    answer.result = absent ? GeoClueAnswer::Result::NoService : GeoClueAnswer::Result::Refused;
    answer.why = (name + QStringLiteral(": ") + reply.errorMessage()).toStdString();
    return true;
}

bool SetProperty(QDBusConnection& bus, const QString& client, const QString& name,
                 const QVariant& value, GeoClueAnswer& answer) {
    return !Failed(Call(bus, client, Properties, QStringLiteral("Set"),
                        {ClientInterface, name, QVariant::fromValue(QDBusVariant(value))}),
                   answer);
}

constexpr platform::Cp1256Text NoService{u8"لا تتوفر خدمة تحديد الموقع على هذا الجهاز."};
constexpr platform::Cp1256Text Refused{u8"رفضت خدمة تحديد الموقع الطلب."};
constexpr platform::Cp1256Text TimedOut{u8"لم تحدد خدمة تحديد الموقع مكانك في الوقت المحدد."};

}  // namespace

const char* NoLocationText(GeoClueAnswer::Result result) {
    switch (result) {
        case GeoClueAnswer::Result::Found:
            return nullptr;
        case GeoClueAnswer::Result::NoService:
            return NoService.c_str();
        case GeoClueAnswer::Result::Refused:
            return Refused.c_str();
        case GeoClueAnswer::Result::TimedOut:
            return TimedOut.c_str();
    }
    return nullptr;
}

namespace {

// A connection of the question's own, closed after it: the question is rare, and the bus is
// the one the environment names at the time it is asked.
class OwnConnection {
  public:
    OwnConnection() : bus_(QDBusConnection::connectToBus(QDBusConnection::SystemBus, Name)) {}
    ~OwnConnection() { QDBusConnection::disconnectFromBus(Name); }
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;
    QDBusConnection& Bus() { return bus_; }

  private:
    static inline const QString Name = QStringLiteral("vancal-location");
    QDBusConnection bus_;
};

}  // namespace

GeoClueAnswer AskGeoClue(std::chrono::milliseconds wait) {
    GeoClueAnswer answer;
    OwnConnection connection;
    QDBusConnection& bus = connection.Bus();
    if (!bus.isConnected()) {
        answer.why = "no system bus";
        return answer;
    }
    const QDBusMessage client =
        Call(bus, ManagerPath, ManagerInterface, QStringLiteral("GetClient"));
    if (Failed(client, answer)) return answer;
    const QString path = client.arguments().value(0).value<QDBusObjectPath>().path();
    if (!SetProperty(bus, path, QStringLiteral("DesktopId"), DesktopId, answer) ||
        !SetProperty(bus, path, QStringLiteral("RequestedAccuracyLevel"),
                     QVariant::fromValue(CityAccuracy), answer))
        return answer;

    QEventLoop loop;
    LocationWaiter waiter(loop);
    bus.connect(Service, path, ClientInterface, QStringLiteral("LocationUpdated"), &waiter,
                SLOT(Updated(QDBusObjectPath, QDBusObjectPath)));
    if (Failed(Call(bus, path, ClientInterface, QStringLiteral("Start")), answer)) return answer;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    if (waiter.location.isEmpty()) loop.exec();
    bus.disconnect(Service, path, ClientInterface, QStringLiteral("LocationUpdated"), &waiter,
                   SLOT(Updated(QDBusObjectPath, QDBusObjectPath)));

    if (waiter.location.isEmpty()) {
        answer.result = GeoClueAnswer::Result::TimedOut;
        answer.why = "no location came";
    } else {
        const QDBusMessage values =
            Call(bus, waiter.location, Properties, QStringLiteral("GetAll"), {LocationInterface});
        if (!Failed(values, answer)) {
            const QVariantMap map = qdbus_cast<QVariantMap>(values.arguments().value(0));
            bool latitudeRead = false, longitudeRead = false;
            const double latitude = map.value(QStringLiteral("Latitude")).toDouble(&latitudeRead);
            const double longitude =
                map.value(QStringLiteral("Longitude")).toDouble(&longitudeRead);
            // What comes over the bus is checked as any input is.
            if (latitudeRead && longitudeRead && std::isfinite(latitude) &&
                std::isfinite(longitude) && std::fabs(latitude) <= 90 &&
                std::fabs(longitude) <= 180) {
                answer.result = GeoClueAnswer::Result::Found;
                answer.position = {latitude, longitude};
            } else {
                answer.result = GeoClueAnswer::Result::Refused;
                answer.why = "the location holds no latitude and longitude";
            }
        }
    }
    // The client is stopped whatever came, so that the service stops looking.
    Call(bus, path, ClientInterface, QStringLiteral("Stop"));
    return answer;
}

}  // namespace platform

#include "geoclue_client.moc"
