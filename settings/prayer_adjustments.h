// The minutes added to each of the six times of the day, the same for every program that
// shows them: kept in the companion's section of the shared settings file, as FajrAdjust to
// IshaAdjust.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/profile.h"
#include "prayer/world/world_times.h"
#include "settings/settings_names.h"

namespace vancal {

// By world::TimeIndex, each from -MaxAdjustMinutes to MaxAdjustMinutes.
using PrayerAdjustments = std::array<std::int16_t, world::TimeCount>;
inline constexpr int MaxAdjustMinutes = 30;
inline constexpr const char* AdjustKeySuffix = "Adjust";

// The stored minutes; a key that is missing, holds no number or one outside the range reads
// as 0.
PrayerAdjustments ReadPrayerAdjustments(const char* fileName = SettingsFileName);

// Adds the six keys to `entries`, for one write of the companion's section.
void AddAdjustmentEntries(const PrayerAdjustments& minutes,
                          std::vector<platform::ProfileEntry>& entries);

}  // namespace vancal
