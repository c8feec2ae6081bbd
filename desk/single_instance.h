// One companion per session: the first takes a name on the session bus; a later one asks
// it to show the card.
#pragma once

#include <functional>

namespace desk {

inline constexpr const char* DeskBusName = "org.vancal.Desk";

enum class Instance {
    First,          // this process holds the name (or there is no session bus to hold it on)
    Another,        // another companion holds it, and has been asked to show the card
    NotACompanion,  // a program that does not show the card holds it; it has been said
};

// Takes the name, serving `showCard` to later starts; or asks the holder.
Instance ClaimInstance(std::function<void()> showCard);

}  // namespace desk
