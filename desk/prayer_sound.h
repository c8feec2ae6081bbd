// Which sound a prayer's reminder plays.
#pragma once

#include <string>

#include "desk/desk_settings.h"

namespace desk {

// The chime, from the freedesktop sound theme.
inline constexpr const char* ChimeSoundFile = "/usr/share/sounds/freedesktop/stereo/complete.oga";

// The file that `prayer`'s reminder plays (0 Fajr … 5 Isha): "" for none. The adhan is the
// user's chosen file, Fajr's own before the other; the chime stands in while none is chosen,
// or when the chosen file is no longer there to be read.
std::string SoundFileOf(const DeskSettings& settings, int prayer);

}  // namespace desk
