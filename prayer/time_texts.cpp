// The clock text and the prayer-times line.
#include "prayer/time_texts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/base/profile.h"

namespace vancal {
namespace {

// A time field cut toward zero. Values far off the dial cannot come from the five cities;
// they show as 0 rather than reaching an undefined conversion.
int ShownValue(float value) {
    if (!(std::fabs(value) < 1000.0f)) return 0;
    return static_cast<int>(value);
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
    std::snprintf(line.text, sizeof line.text,
                  " %02d:%02d  %02d:%02d  %02d:%02d %02d:%02d %02d:%02d  %02d:%02d",
                  ShownValue(times.isha.hour), ShownValue(times.isha.minute),
                  ShownValue(times.maghrib.hour), ShownValue(times.maghrib.minute),
                  ShownValue(times.asr.hour), ShownValue(times.asr.minute),
                  ShownValue(times.dhuhr.hour), ShownValue(times.dhuhr.minute),
                  ShownValue(times.sunrise.hour), ShownValue(times.sunrise.minute),
                  ShownValue(times.fajr.hour), ShownValue(times.fajr.minute));
}

}  // namespace vancal
