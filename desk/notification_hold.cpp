// Silence during prayer for the rest of the desktop.
#include "desk/notification_hold.h"

#include <gio/gio.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>

namespace desk {
namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
// A service that does not answer within this is taken to offer nothing.
constexpr int AnswerMs = 2000;

QDBusMessage Call(const QString& interface, const QString& method,
                  const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, AnswerMs);
}

bool Answered(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage;
}

// dunst: its paused property, set back to false after, unless the user had paused it.
const QString DunstInterface = QStringLiteral("org.dunstproject.cmd0");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");

bool SetDunstPaused(bool paused) {
    return Answered(Call(
        Properties, QStringLiteral("Set"),
        {DunstInterface, QStringLiteral("paused"), QVariant::fromValue(QDBusVariant(paused))}));
}

class DunstPause : public HoldWay {
  public:
    ~DunstPause() override { SetDunstPaused(false); }
};

// KDE Plasma: an inhibition, which the service also ends itself should the companion die.
class KdeInhibition : public HoldWay {
  public:
    explicit KdeInhibition(uint cookie) : cookie_(cookie) {}
    ~KdeInhibition() override { Call(Interface, QStringLiteral("UnInhibit"), {cookie_}); }

  private:
    uint cookie_;
};

// GNOME Shell: no banners while held, as its "do not disturb" switch sets them.
constexpr const char* GnomeSchema = "org.gnome.desktop.notifications";
constexpr const char* GnomeBannersKey = "show-banners";

GSettings* GnomeNotificationSettings() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, GnomeSchema, TRUE);
    if (schema == nullptr) return nullptr;
    g_settings_schema_unref(schema);
    return g_settings_new(GnomeSchema);
}

class GnomeBanners : public HoldWay {
  public:
    explicit GnomeBanners(GSettings* settings) : settings_(settings) {
        g_settings_set_boolean(settings_, GnomeBannersKey, FALSE);
        g_settings_sync();
    }
    ~GnomeBanners() override {
        g_settings_set_boolean(settings_, GnomeBannersKey, TRUE);
        g_settings_sync();
        g_object_unref(settings_);
    }

  private:
    GSettings* settings_;
};

// The way of the service that runs now, or nothing.
std::unique_ptr<HoldWay> HoldWayOfTheService() {
    if (!QDBusConnection::sessionBus().isConnected()) return nullptr;
    const QDBusReply<QStringList> capabilities = Call(Interface, QStringLiteral("GetCapabilities"));
    if (capabilities.isValid() && capabilities.value().contains(QStringLiteral("inhibitions"))) {
        const QDBusReply<uint> cookie =
            Call(Interface, QStringLiteral("Inhibit"),
                 {QStringLiteral("vancal-desk"), QStringLiteral("prayer"), QVariantMap()});
        if (cookie.isValid()) return std::make_unique<KdeInhibition>(cookie.value());
    }
    const QDBusMessage paused =
        Call(Properties, QStringLiteral("Get"), {DunstInterface, QStringLiteral("paused")});
    if (Answered(paused) && !paused.arguments().isEmpty()) {
        const bool already = paused.arguments().at(0).value<QDBusVariant>().variant().toBool();
        if (already || !SetDunstPaused(true)) return nullptr;
        return std::make_unique<DunstPause>();
    }
    const QDBusMessage server = Call(Interface, QStringLiteral("GetServerInformation"));
    if (Answered(server) && !server.arguments().isEmpty() &&
        server.arguments().at(0).toString() == QLatin1String("gnome-shell")) {
        GSettings* settings = GnomeNotificationSettings();
        if (settings == nullptr) return nullptr;
        if (g_settings_get_boolean(settings, GnomeBannersKey) == FALSE) {
            g_object_unref(settings);
            return nullptr;
        }
        return std::make_unique<GnomeBanners>(settings);
    }
    return nullptr;
}

}  // namespace

NotificationHold::NotificationHold() = default;

NotificationHold::~NotificationHold() = default;

void NotificationHold::Set(bool hold) {
    if (!hold) {
        way_.reset();
        tried_ = false;
        return;
    }
    // Asked once a quiet: a desktop that offers nothing is not asked at every wake.
    if (way_ != nullptr || tried_) return;
    tried_ = true;
    way_ = HoldWayOfTheService();
}

}  // namespace desk
