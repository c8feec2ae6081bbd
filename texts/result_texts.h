// The six texts the converter shows for a day, composed from the engine's day facts, and
// the labels it shows them under; vancal-facts writes the same lines.
#pragma once

#include <cstddef>

#include "engine/calendar.h"
#include "platform/base/cp1256.h"

namespace vancal {

// The labels of the six texts, as the converter's dialog shows them.
inline constexpr platform::Cp1256Text WeekdayLabelText{u8"الـيــــــوم :"};
inline constexpr platform::Cp1256Text HijriLabelText{u8"هجري :"};
inline constexpr platform::Cp1256Text SolarHijriLabelText{u8"هجري شمسي :"};
inline constexpr platform::Cp1256Text StarLabelText{u8"الطالع :"};
inline constexpr platform::Cp1256Text LocalSeasonLabelText{u8"التسمية المحلية :"};
inline constexpr platform::Cp1256Text SeasonLabelText{u8"الفصل:"};

// Each text is built in a buffer of this many bytes, so it holds at most 29; the longest
// the converter's names produce stays well below that.
inline constexpr std::size_t ResultTextSize = 30;

// Code page 1256 texts, zero-terminated; numbers in decimal without leading zeros, each
// separator one space.
struct ResultTexts {
    char weekday[ResultTextSize];      // the weekday's name
    char hijri[ResultTextSize];        // day, month name, year: "13 محرم 1415"
    char solarHijri[ResultTextSize];   // day in the sign, the sign with the year straight
                                       // after it: "1 السرطان1372"
    char star[ResultTextSize];         // day in the star, the star: "3 الدبران"
    char localSeason[ResultTextSize];  // day in the local season, its name
    char season[ResultTextSize];       // the season of the year
};

// The texts of a day computed with the converter's names. A text whose lookup was not found
// (a day outside the Hijri table, a date no star or sign covers) is empty.
ResultTexts ComposeResultTexts(const DayFacts& facts) noexcept;

}  // namespace vancal
