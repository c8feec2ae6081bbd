// The saver's five cities and the six daily prayer times from a small model of the sun.
#pragma once

#include <cstdint>

#include "engine/calendar.h"

namespace vancal {

// One city of the saver: its name as listed and drawn, its place, and minute corrections
// added to the computed times. Isha follows the corrected Maghrib and has none of its own.
struct City {
    platform::Cp1256Text<15> name;
    float latitude;   // degrees, north positive
    float longitude;  // degrees, east positive
    std::int16_t fajrCorrection;
    std::int16_t sunriseCorrection;
    std::int16_t dhuhrCorrection;
    std::int16_t asrCorrection;
    std::int16_t maghribCorrection;
};

inline constexpr int CityCount = 5;
// Fixed order: it is the order of the settings list and the meaning of the stored index.
extern const City CityTable[CityCount];

// A time on the 12-hour dial: a whole hour (normally 1 to 12) and a minute in [0, 60) that
// may carry a fraction.
struct PrayerTime {
    float hour;
    float minute;
};

struct PrayerTimes {
    PrayerTime fajr;
    PrayerTime sunrise;
    PrayerTime dhuhr;
    PrayerTime asr;
    PrayerTime maghrib;
    PrayerTime isha;
};

// The six times of a day in a city; Hijri month 9 (Ramadan) lengthens the wait for Isha.
PrayerTimes ComputePrayerTimes(GregorianDate date, const City& city,
                               std::int16_t hijriMonth) noexcept;

}  // namespace vancal
