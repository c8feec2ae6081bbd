// Silence during prayer: from each of the five prayers' times, the companion keeps quiet for
// the minutes the user gives.
#pragma once

#include <optional>

#include "desk/reminder_schedule.h"

namespace desk {

// The longest silence: as long as the longest lead.
inline constexpr int MaxSilenceMinutes = MaxMinutesBefore;

// The end of the quiet that `now` falls in, or nothing outside one (always, with 0 minutes).
// A prayer's own time opens its quiet.
std::optional<Instant> QuietUntil(const Site& site, int silenceMinutes, Instant now);

}  // namespace desk
