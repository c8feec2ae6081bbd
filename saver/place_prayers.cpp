// The place's prayer-time line from the world prayer times.
#include "saver/place_prayers.h"

#include "platform/base/cp1256.h"
#include "platform/base/strings.h"
#include "prayer/world/world_times.h"

namespace vancal {
namespace {

constexpr platform::Cp1256Text NoTime{u8"–"};

// "hh:mm" on the 12-hour dial, or the dash.
void Field(const world::Time& time, char (&text)[8]) {
    if (!time.found) {
        platform::CopyToBuffer(NoTime.view(), text, sizeof text);
        return;
    }
    const int hour = time.localMinute / 60 % 12;  // [0, 11]
    platform::wsprintf(text, "%02d:%02d", hour == 0 ? 12 : hour, time.localMinute % 60);
}

}  // namespace

void FormatPlacePrayerTimes(const PrayerPlace& place, const world::Zone& zone, GregorianDate date,
                            std::int16_t hijriAdjust, PrayerTimesText& line) {
    const world::DayTimes day =
        world::ComputeDayTimes(place.position, zone, date, PrayerSettingsOf(place, hijriAdjust));
    char f[world::TimeCount][8];
    for (int i = 0; i < world::TimeCount; ++i)
        Field(day.times[i], f[i]);
    // Isha to Fajr from left to right, under the card's columns.
    platform::wsprintf(line.text, " %s  %s  %s %s %s  %s", f[world::Isha], f[world::Maghrib],
                       f[world::Asr], f[world::Dhuhr], f[world::Sunrise], f[world::Fajr]);
}

}  // namespace vancal
