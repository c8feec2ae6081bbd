// Silence during prayer for the rest of the desktop: asks the notification service to hold
// other programs' notifications, in the way the running desktop documents, and gives them
// back after.
#pragma once

#include <memory>

namespace desk {

// One desktop's way of holding notifications: holding from when it is made, giving them back
// when it is destroyed.
class HoldWay {
  public:
    virtual ~HoldWay() = default;
};

// Holds them through the way of the service that runs when the hold begins: dunst's pause
// (its org.dunstproject.cmd0 interface), KDE Plasma's inhibition (the service's "inhibitions"
// capability) or GNOME Shell's banners (the org.gnome.desktop.notifications setting). Where
// none is offered, or the user had already silenced the desktop, nothing is held or given back.
class NotificationHold {
  public:
    NotificationHold();
    ~NotificationHold();

    void Set(bool hold);
    bool Held() const { return way_ != nullptr; }

  private:
    std::unique_ptr<HoldWay> way_;
    bool tried_ = false;  // asked in this quiet
};

}  // namespace desk
