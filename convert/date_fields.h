// The converter's reading of its three date fields: the number rule of the day and year,
// the month by its name, and the dates it converts. No window is needed for any of it.
#pragma once

#include <cstdint>

#include "engine/calendar.h"

namespace vancal {

// A field is read into a buffer of this many bytes, so only its first 24 characters count.
inline constexpr int FieldTextSize = 25;

// The years the converter converts; its year list also offers the one before and after.
inline constexpr std::int16_t FirstYear = 1850;
inline constexpr std::int16_t LastYear = 2099;

// Blanks and tabs, an optional sign, then decimal digits up to the first other character:
// the number they spell, negated after "-"; a number beyond -32768 to 32767 gives that end
// of the range. Text with no digits there gives 0. A null text is an empty one.
std::int16_t ParseNumberText(const char* text) noexcept;

// 1 to 12 for a text equal, byte for byte, to one of the converter's Gregorian month names;
// 13 for any other text.
std::int16_t FindMonthName(const char* text) noexcept;

// Whether the converter converts the date: day 1 to 31, month 1 to 12, year 1850 to 2099,
// and the day within its month's length. Every such date lies inside the Hijri year table.
bool IsConvertibleDate(GregorianDate date) noexcept;

}  // namespace vancal
