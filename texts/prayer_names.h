// The names of the six daily times, as the card's column headings give them.
#pragma once

#include "platform/base/cp1256.h"

namespace vancal {

// In the order of the day, Fajr first.
inline constexpr platform::Cp1256Text<20> PrayerTimeNames[6] = {
    /* 0 */ u8"الفجر", /* 1 */ u8"الإشراق", /* 2 */ u8"الظهر",
    /* 3 */ u8"العصر", /* 4 */ u8"المغرب",  /* 5 */ u8"العشاء",
};
// The one time of the six that is no prayer.
inline constexpr int SunriseTimeIndex = 1;

}  // namespace vancal
