// The place's prayer-time line from the site's day.
#include "saver/place_prayers.h"

#include "platform/base/cp1256.h"
#include "platform/base/strings.h"
#include "prayer/world/world_times.h"

namespace vancal {
namespace {

constexpr platform::Cp1256Text NoTime{u8"–"};

// "hh:mm" on the 12-hour dial, or the dash. A time on the day before or after shows its own
// clock's hour.
void Field(const SiteDay& day, int index, char (&text)[8]) {
    if (!day.found[index]) {
        platform::CopyToBuffer(NoTime.view(), text, sizeof text);
        return;
    }
    const int minute = LocalMinuteOf(day, index);  // [0, 1440)
    const int hour = minute / 60 % 12;             // [0, 11]
    platform::wsprintf(text, "%02d:%02d", hour == 0 ? 12 : hour, minute % 60);
}

}  // namespace

void FormatPlacePrayerTimes(const SiteDay& day, PrayerTimesText& line) {
    char f[world::TimeCount][8];
    for (int i = 0; i < world::TimeCount; ++i)
        Field(day, i, f[i]);
    // Isha to Fajr from left to right, under the card's columns.
    platform::wsprintf(line.text, " %s  %s  %s %s %s  %s", f[world::Isha], f[world::Maghrib],
                       f[world::Asr], f[world::Dhuhr], f[world::Sunrise], f[world::Fajr]);
}

}  // namespace vancal
