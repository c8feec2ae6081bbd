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

// Trigonometry in degrees: the angle is converted with the factor 0.01745329, the function
// evaluated in double precision and the result rounded to single precision.
float CosDeg(float x) noexcept;
float SinDeg(float x) noexcept;
float TanDeg(float x) noexcept;
// Arc cosine and arc cotangent in degrees (factor 57.2957795), rounded to single precision.
float AcosDeg(float x) noexcept;
float AcotDeg(float x) noexcept;

// A decimal local time in hours and a correction in minutes, as a time on the 12-hour dial.
PrayerTime SplitTime(float decimalHours, std::int16_t correctionMinutes) noexcept;

// Isha after the finished Maghrib: one and a half hours, or two in Ramadan (month 9).
PrayerTime IshaAfter(PrayerTime maghrib, std::int16_t hijriMonth) noexcept;

// The six times of a day in a city; Hijri month 9 (Ramadan) lengthens the wait for Isha.
PrayerTimes ComputePrayerTimes(GregorianDate date, const City& city,
                               std::int16_t hijriMonth) noexcept;

}  // namespace vancal
