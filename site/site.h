// The prayer site, one of the five cities or a place anywhere, and its day: its own date at
// an instant, and the day's six prayer times as instants, whatever zone the machine keeps.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/calendar.h"
#include "prayer/prayer_times.h"
#include "prayer/world/world_times.h"
#include "prayer/world/zone.h"
#include "site/place.h"

namespace vancal {

// Seconds since 1970-01-01 00:00 UTC.
using Instant = std::int64_t;

// Where the prayer times are worked out for: one of the saver's five cities, or a place
// anywhere. The cities keep Saudi Arabia's clock, and their times are computed for the
// meridian of that clock; a place keeps its own zone and takes its method and madhab, and
// the rule for long twilight that a command line may give. Both take the minutes added to
// each of their times that the settings or a command line give.
struct Site {
    int city;                          // a row of CityTable, when there is no place
    std::int16_t hijriAdjust;          // the moon-sighting adjustment, -2 to 2, for Ramadan's Isha
    std::optional<world::Zone> zone;   // the site's clock; none when the system lacks a city's
    std::int32_t fallbackOffset;       // seconds ahead of UTC without the zone
    std::optional<PrayerPlace> place;  // in the city's stead; then `zone` is its own
    world::HighLatitudeRule highLatitude = world::HighLatitudeRule::MiddleOfTheNight;
    // Minutes added to each time, by TimeIndex: the settings' -30 to 30 (a city's, whose
    // dial carries the hour once, no more than 59 either way), a command line's place's more.
    std::array<std::int16_t, world::TimeCount> adjustMinutes{};
};

// The settings a place's times are worked out with.
world::Settings PlaceSettingsOf(const Site& site);

// The zone of the five cities of the city table, all in Saudi Arabia, which keeps UTC+3 all
// year; and that offset, for a system without the zone.
inline constexpr const char* CityZone = "Asia/Riyadh";
inline constexpr std::int32_t CityZoneFallbackSeconds = 3 * 60 * 60;

// The site of a row of the city table, 0 to 4; any other value is Riyadh's, as the saver
// takes it. The zone is read from the system's database now.
Site CitySite(int country, std::int16_t hijriAdjust);

// The site of a stored place, or nothing when the system's database lacks its zone.
std::optional<Site> PlaceSite(PrayerPlace place, std::int16_t hijriAdjust);
// The same with the place's zone at hand.
Site PlaceSite(PrayerPlace place, world::Zone zone, std::int16_t hijriAdjust);

// The site's date and minute of the day at `now`.
struct SiteClock {
    GregorianDate date;
    int minuteOfDay;  // [0, 1440)
};
SiteClock SiteClockAt(const Site& site, Instant now);

struct SiteDay {
    GregorianDate date;
    std::int16_t hijriMonth;  // as shown, 0 for a day without a Hijri date
    // Fajr, sunrise, Dhuhr, Asr, Maghrib, Isha. A time that does not happen that day (a
    // place's polar night or day) is not found, and its instant and minutes mean nothing.
    bool found[6];
    Instant times[6];  // each its minute's start
    int minutes[6];    // on the site's clock, minutes after that day's midnight (a place's
                       // Isha may fall after the next midnight: 1440 and more)
    // A city's times as the card's dial reads them, fractions and all, the added minutes
    // included, which its line and the command line's forms show; nothing for a place.
    PrayerTimes dial;
};

// The clock's minute of the day, [0, 1440), and the date of a time of the day.
int LocalMinuteOf(const SiteDay& day, int index);
GregorianDate LocalDateOf(const SiteDay& day, int index);

// The day's prayer instants for the configured site.
SiteDay PrayerDay(const Site& site, GregorianDate date);

}  // namespace vancal
