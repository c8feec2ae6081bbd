// The proverb of the day: the saver's 213 sayings, one for each day of the year, in code
// page 1256, and the choice of today's saying.
#pragma once

#include <array>

#include "engine/calendar.h"

namespace vancal {

inline constexpr int ProverbCount = 213;

// The sayings, each one line of 38 to 68 bytes, most stretched with tatweel to a similar
// width on the card. They lie one after another in one block, each followed by its zero
// byte; the table refers to each in order.
extern const std::array<const char*, ProverbCount> ProverbTable;

// Today's saying: entry DayOfYear(today) % 213 of the table, so that 1 January shows entry 1
// and day 213 entry 0. The same all day; it changes with the date.
const char* ProverbOfTheDay(GregorianDate today) noexcept;

}  // namespace vancal
