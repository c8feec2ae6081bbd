// The clock text and the prayer-times line.
#include "prayer/time_texts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/base/profile.h"

namespace vancal {

// Far-off values show as 0 rather than reaching an undefined conversion or overrunning the
// line.
int ShownTimeValue(float value) noexcept {
    if (!(std::fabs(value) < 1000.0f)) return 0;
    return static_cast<int>(value);
}

// The sign counts among the two characters. The shown values lie in (-1000, 1000), so a
// field takes at most four bytes and the whole prayer line at most 6 * 11 bytes, inside its
// buffer.
char* AppendTimeField(char* at, float value) noexcept {
    const int shown = ShownTimeValue(value);
    if (shown >= 0 && shown < 10) *at++ = '0';
    return std::to_chars(at, at + MaxTimeFieldLength, shown).ptr;
}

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
        at = AppendTimeField(at, column.time->hour);
        *at++ = ':';
        at = AppendTimeField(at, column.time->minute);
    }
    *at = 0;
}

}  // namespace vancal
