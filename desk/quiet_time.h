// Silence during prayer: from each of the five prayers' times, the companion keeps quiet for
// the minutes the user gives.
#pragma once

#include <optional>

#include "desk/desk_settings.h"
#include "desk/reminder_schedule.h"

namespace desk {

struct Quiet {
    Instant from;   // the prayer's time
    Instant until;  // the first instant after it
};

// The quiet that `now` falls in, or nothing outside one (always, with 0 minutes). A prayer's
// own time opens its quiet; where two overlap, the later prayer's holds.
std::optional<Quiet> QuietAt(const Site& site, int silenceMinutes, Instant now);

}  // namespace desk
