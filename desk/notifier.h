// A reminder on the desktop: a notification through the freedesktop notification service on
// the session bus, and a sound played beside it when asked.
#pragma once

#include <string>

namespace desk {

// The sound of a reminder, from the freedesktop sound theme.
inline constexpr const char* ReminderSoundFile =
    "/usr/share/sounds/freedesktop/stereo/complete.oga";

// Sends the notification without waiting for the service's answer; false when there is no
// session bus. With `sound`, paplay plays the reminder's sound.
bool Notify(const std::string& summary, const std::string& body, bool sound);

}  // namespace desk
