// Single steps of the prayer-time computation: trigonometry in degrees, a decimal time onto
// the 12-hour dial, and Isha from Maghrib. Internal to the prayer code, declared apart so
// that its tests can check each step; callers ask ComputePrayerTimes.
#pragma once

#include <cstdint>

#include "prayer/prayer_times.h"

namespace vancal {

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

}  // namespace vancal
