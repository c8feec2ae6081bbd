// The clock text and the prayer-times line.
#include "prayer/time_texts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/base/profile.h"

namespace vancal {
namespace {

// A time field cut toward zero. Values far off the dial cannot come from the five cities;
// they show as 0 rather than reaching an undefined conversion or overrunning the line.
int ShownValue(float value) {
    if (!(std::fabs(value) < 1000.0f)) return 0;
    return static_cast<int>(value);
}

// Writes `value` as "%02d" does, at least two characters, the sign counting among them.
// The shown values lie in (-1000, 1000), so a field takes at most four bytes and the whole
// line at most 6 * 11 bytes, inside its buffer.
char* AppendTwoDigitField(char* at, int value) {
    if (value >= 0 && value < 10) *at++ = '0';
    return std::to_chars(at, at + 4, value).ptr;
}

}  // namespace

IntlSettings ReadIntlSettings() {
    IntlSettings settings{};
    settings.iTime = static_cast<std::int16_t>(platform::GetProfileInt("intl", "iTime", 0));
    platform::GetProfileString("intl", "sTime", ":", settings.sTime, sizeof settings.sTime);
    return settings;
}

void FormatClock(const IntlSettings& settings, int hour, int minute, ClockText& clock) noexcept {
    std::memset(clock.text, 0, sizeof clock.text);
    char separator[sizeof settings.sTime] = {settings.sTime[0], 0};
    if (settings.iTime == 1) {
        std::snprintf(clock.text, sizeof clock.text, "  %02d%s%02d ", hour, separator, minute);
    } else {
        const int dialHour = hour % 12 == 0 ? 12 : hour % 12;
        std::snprintf(clock.text, sizeof clock.text, "  %d%s%02d", dialHour, separator, minute);
    }
}

void FormatClock(const IntlSettings& settings, ClockText& clock) noexcept {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    FormatClock(settings, local.tm_hour, local.tm_min, clock);
}

void FormatPrayerTimes(const PrayerTimes& times, PrayerTimesText& line) noexcept {
    // " %02d:%02d  %02d:%02d  %02d:%02d %02d:%02d %02d:%02d  %02d:%02d", written field by
    // field: the line is rebuilt on every message the saver receives.
    struct Column {
        const PrayerTime* time;
        const char* blanksBefore;
    };
    const Column columns[6] = {{&times.isha, " "},  {&times.maghrib, "  "}, {&times.asr, "  "},
                               {&times.dhuhr, " "}, {&times.sunrise, " "},  {&times.fajr, "  "}};
    char* at = line.text;
    for (const Column& column : columns) {
        for (const char* blank = column.blanksBefore; *blank != 0; ++blank)
            *at++ = *blank;
        at = AppendTwoDigitField(at, ShownValue(column.time->hour));
        *at++ = ':';
        at = AppendTwoDigitField(at, ShownValue(column.time->minute));
    }
    *at = 0;
}

}  // namespace vancal
