// The clock text and the prayer-times line that the card draws.
#pragma once

#include <cstdint>

#include "prayer/prayer_times.h"

namespace vancal {

// The user's clock settings from the [intl] section of the user profile.
struct IntlSettings {
    std::int16_t iTime;  // exactly 1 selects the 24-hour clock
    char sTime[2];       // separator between hour and minute: one character, or none
};

// Reads the settings; an absent key gives the 12-hour clock and ":".
IntlSettings ReadIntlSettings();

struct ClockText {
    char text[40];
};

struct PrayerTimesText {
    char text[80];
};

// "  09:05 " on the 24-hour clock, "  9:05" on the 12-hour one; no seconds, no AM or PM.
void FormatClock(const IntlSettings& settings, int hour, int minute, ClockText& clock) noexcept;
// The same for the current local time.
void FormatClock(const IntlSettings& settings, ClockText& clock) noexcept;

// Isha, Maghrib, Asr, Dhuhr, sunrise and Fajr from left to right, under the card's columns:
// " 06:46  05:16  02:56 11:57 06:37  05:12". Always the 12-hour dial and a colon.
void FormatPrayerTimes(const PrayerTimes& times, PrayerTimesText& line) noexcept;

// One hour or minute of a prayer time as the line shows it: cut toward zero, and 0 for a
// value far off the dial (1000 or more either way, or not a number), which the five cities
// never give. The result lies in (-1000, 1000).
int ShownTimeValue(float value) noexcept;

// The most bytes AppendTimeField writes: a sign and three digits.
inline constexpr int MaxTimeFieldLength = 4;

// Writes the shown value as "%02d" does, at least two characters with a leading zero or a
// sign; no terminator. Returns the end of what it wrote, at most MaxTimeFieldLength bytes on.
char* AppendTimeField(char* at, float value) noexcept;

}  // namespace vancal
