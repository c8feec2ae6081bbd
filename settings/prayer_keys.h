// The keys of the six times of the day in the companion's section: each a prayer's name
// followed by what it holds ("FajrAdjust", "IshaSoundFile").
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "prayer/world/world_times.h"

namespace vancal {

// clang-format off
// By world::TimeIndex.
inline constexpr std::array<std::string_view, world::TimeCount> PrayerKeyNames = {
    "Fajr", "Sunrise", "Dhuhr", "Asr", "Maghrib", "Isha",
};
// clang-format on

// The key of `what` for the time `prayer`, 0 to world::TimeCount - 1.
inline std::string PrayerKey(int prayer, std::string_view what) {
    std::string key(PrayerKeyNames[static_cast<std::size_t>(prayer)]);
    key += what;
    return key;
}

}  // namespace vancal
