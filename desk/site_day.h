// The configured site's day: its own date at an instant, and the day's six prayer times as
// instants, whatever zone the machine keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/calendar.h"
#include "prayer/world/zone.h"

namespace desk {

// Seconds since 1970-01-01 00:00 UTC.
using Instant = std::int64_t;

// Where the prayer times are worked out for: one of the saver's five cities. The cities keep
// Saudi Arabia's clock, and their times are computed for the meridian of that clock.
struct Site {
    int city;                         // a row of vancal::CityTable
    std::int16_t hijriAdjust;         // the moon-sighting adjustment, -2 to 2, for Ramadan's Isha
    std::optional<world::Zone> zone;  // the site's clock; none when the system lacks it
    std::int32_t fallbackOffset;      // seconds ahead of UTC without the zone
};

// The site of a saver's COUNTRY value: 0 to 4 the five cities; any other value Riyadh, as the
// saver takes it. The zone is read from the system's database now.
Site CitySite(int country, std::int16_t hijriAdjust);

// The site's date and minute of the day at `now`.
struct SiteClock {
    vancal::GregorianDate date;
    int minuteOfDay;  // [0, 1440)
};
SiteClock SiteClockAt(const Site& site, Instant now);

struct SiteDay {
    vancal::GregorianDate date;
    std::int16_t hijriMonth;  // as shown, 0 for a day without a Hijri date
    Instant times[6];         // Fajr, sunrise, Dhuhr, Asr, Maghrib, Isha; each its minute's start
    int minutes[6];           // the same on the site's clock, minutes after that day's midnight
};

// The day's prayer instants for the configured site.
SiteDay PrayerDay(const Site& site, vancal::GregorianDate date);

// The site's name as the card draws it, code page 1256.
std::string_view SiteCardName(const Site& site);

}  // namespace desk
