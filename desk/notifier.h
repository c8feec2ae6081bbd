// A reminder on the desktop: a notification through the freedesktop notification service on
// the session bus, with the buttons to stop its sound and to snooze it where the service
// draws buttons.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <string>

namespace desk {

// The keys of the notification's actions, as the service gives them back.
inline constexpr const char* StopActionKey = "stop";
inline constexpr const char* SnoozeActionKey = "snooze";

struct Alert {
    std::string summary;
    std::string body;
    bool stop = false;  // offer to stop its sound
    int snoozeMinutes = 0;
};

class Notifier : public QObject {
    Q_OBJECT

  public:
    Notifier();

    // Asks the service what it offers, then sends the alert, with its actions where the
    // service offers actions, without waiting for either answer; `tag` comes back with
    // what the user does with it. False when there is no session bus.
    bool Show(const Alert& alert, int tag);

  Q_SIGNALS:
    void Acted(int tag, const QString& key);
    void Closed(int tag, bool byUser);

  private Q_SLOTS:
    void ActionInvoked(uint id, const QString& key);
    void NotificationClosed(uint id, uint reason);

  private:
    void Send(const Alert& alert, int tag, bool actions);

    std::map<uint, int> shown_;  // the service's ids of our notifications still shown
};

}  // namespace desk
