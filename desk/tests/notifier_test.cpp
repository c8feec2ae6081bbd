// The alert's notification over a session bus of the test's own (run it under
// dbus-run-session), with a stand-in notification service that offers actions or not: what
// the service is sent, and which of its signals come back as the user's answers.
#include "desk/notifier.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStringList>
#include <QVariantMap>

namespace desk {
namespace {

const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");

// The service, on a connection of its own, as another program's: it keeps what it is sent.
class StandInService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    explicit StandInService(QStringList capabilities)
        : capabilities_(std::move(capabilities)),
          bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                             QStringLiteral("service"))) {
        bus_.registerObject(Path, this, QDBusConnection::ExportAllSlots);
        // The name of the last stand-in, which may not have left yet, passes to this one.
        bus_.interface()->registerService(Interface,
                                          QDBusConnectionInterface::ReplaceExistingService,
                                          QDBusConnectionInterface::AllowReplacement);
    }
    ~StandInService() override {
        bus_.unregisterService(Interface);
        bus_.unregisterObject(Path);
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    }

    void Emit(const QString& name, const QVariantList& arguments) {
        QDBusMessage signal = QDBusMessage::createSignal(Path, Interface, name);
        signal.setArguments(arguments);
        bus_.send(signal);
    }

    QStringList summaries;
    QList<QStringList> actions;

  public Q_SLOTS:
    QStringList GetCapabilities() { return capabilities_; }
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString&,
                const QStringList& offered, const QVariantMap&, int) {
        summaries << summary;
        actions << offered;
        return static_cast<uint>(summaries.size()) + 40;  // ids of its own
    }

  Q_SIGNALS:
    void Sent();

  private:
    QStringList capabilities_;
    QDBusConnection bus_;
};

// Runs the event loop until `done` holds or 10 s have passed.
template <typename Condition>
void WaitFor(Condition done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class NotifierTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "notifier_test";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
    }
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus";
    }

    // Shows one alert and waits until the service has it.
    static void ShowTo(StandInService& service, Notifier& notifier, const Alert& alert, int tag) {
        const qsizetype before = service.summaries.size();
        ASSERT_TRUE(notifier.Show(alert, tag));
        WaitFor([&] { return service.summaries.size() > before; });
        ASSERT_EQ(service.summaries.size(), before + 1) << "the service was sent nothing";
    }
};

TEST_F(NotifierTest, OffersTheActionsOnlyWhereTheServiceDrawsThem) {
    const struct {
        const char* name;
        QStringList capabilities;
        Alert alert;
        QStringList actions;
    } rows[] = {
        {"a sound to stop, and a snooze",
         {QStringLiteral("body"), QStringLiteral("actions")},
         {"summary", "body", true, 5},
         {QStringLiteral("stop"), QStringLiteral("إيقاف"), QStringLiteral("snooze"),
          QStringLiteral("ذكّرني بعد 5 دقائق")}},
        {"no sound: only the snooze",
         {QStringLiteral("actions")},
         {"summary", "body", false, 10},
         {QStringLiteral("snooze"), QStringLiteral("ذكّرني بعد 10 دقائق")}},
        {"a service without actions: the plain notification",
         {QStringLiteral("body"), QStringLiteral("body-markup")},
         {"summary", "body", true, 5},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StandInService service(row.capabilities);
        Notifier notifier;
        ShowTo(service, notifier, row.alert, 1);
        EXPECT_EQ(service.summaries.value(0), QStringLiteral("summary"));
        EXPECT_EQ(service.actions.value(0), row.actions);
    }
}

TEST_F(NotifierTest, GivesBackTheAnswersToItsOwnNotificationsOnly) {
    StandInService service({QStringLiteral("actions")});
    Notifier notifier;
    QSignalSpy acted(&notifier, &Notifier::Acted);
    QSignalSpy closed(&notifier, &Notifier::Closed);
    ShowTo(service, notifier, {"first", "", true, 5}, 7);   // the service's id 41
    ShowTo(service, notifier, {"second", "", true, 5}, 8);  // 42
    // Ids are ours once the service has answered: a round trip to it makes sure.
    ShowTo(service, notifier, {"third", "", true, 5}, 9);

    // Another program's notification, then ours: only ours is answered, in order.
    service.Emit(QStringLiteral("ActionInvoked"), {40U, QStringLiteral("stop")});
    service.Emit(QStringLiteral("ActionInvoked"), {42U, QStringLiteral("snooze")});
    ASSERT_TRUE(acted.wait(5000));
    ASSERT_EQ(acted.size(), 1);
    EXPECT_EQ(acted[0][0].toInt(), 8);
    EXPECT_EQ(acted[0][1].toString(), QStringLiteral("snooze"));

    // Put away by the user (reason 2), or expired (1); once closed, an id is no longer ours.
    service.Emit(QStringLiteral("NotificationClosed"), {41U, 1U});
    service.Emit(QStringLiteral("NotificationClosed"), {42U, 2U});
    service.Emit(QStringLiteral("ActionInvoked"), {41U, QStringLiteral("stop")});
    service.Emit(QStringLiteral("NotificationClosed"), {43U, 2U});
    for (int i = 0; i < 200 && closed.size() < 3; ++i)
        closed.wait(50);
    ASSERT_EQ(closed.size(), 3);
    EXPECT_EQ(closed[0], (QVariantList{7, false}));
    EXPECT_EQ(closed[1], (QVariantList{8, true}));
    EXPECT_EQ(closed[2], (QVariantList{9, true}));
    EXPECT_EQ(acted.size(), 1);
}

}  // namespace
}  // namespace desk

#include "notifier_test.moc"
