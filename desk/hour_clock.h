// The clock a user reads times on, 12-hour or 24-hour, and the one their locale keeps.
#pragma once

#include <string_view>

namespace desk {

enum class HourClock { Twelve, TwentyFour };

// The clock of a C library time format (LC_TIME's T_FMT): 12-hour when it writes the hour
// of the 12-hour dial or the half of the day (%I, %l, %r, %p, %P, with or without the E and
// O modifiers), else 24-hour.
HourClock HourClockOfTimeFormat(std::string_view format);

// The clock of the user's time locale (LC_ALL, LC_TIME or LANG, as the C library takes
// them); 24-hour when the locale is not installed.
HourClock LocaleHourClock();

}  // namespace desk
