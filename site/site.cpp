// The prayer site's day and its prayer instants.
#include "site/site.h"

#include <utility>

#include "prayer/day_minutes.h"
#include "prayer/prayer_times.h"
#include "prayer/world/world_times.h"

namespace vancal {
namespace {

constexpr std::int64_t SecondsPerDay = std::int64_t{24} * 60 * 60;
constexpr int DefaultCity = 2;  // Riyadh, the saver's default

std::int32_t OffsetAt(const Site& site, Instant utc) {
    return site.zone ? site.zone->OffsetAt(utc) : site.fallbackOffset;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// Moves a time of the card's dial by `minutes`, [-30, 30] as the settings keep them, so that
// the hour is carried once and stays on the dial. A time left as it is keeps the dial's own
// reading, the hour 13 of a minute carried past 12:59 included.
void Adjust(PrayerTime& time, int minutes) {
    if (minutes == 0) return;
    time.minute += static_cast<float>(minutes);
    if (time.minute >= 60.0f) {
        time.minute -= 60.0f;
        time.hour += 1.0f;
        if (time.hour > 12.0f) time.hour -= 12.0f;
    } else if (time.minute < 0.0f) {
        time.minute += 60.0f;
        time.hour -= 1.0f;
        if (time.hour < 1.0f) time.hour += 12.0f;
    }
}

// The user's minutes, each on its own time: Isha, worked out from Maghrib, takes its own
// minutes and not Maghrib's, as a place's times do.
void AdjustDial(PrayerTimes& dial, const std::array<std::int16_t, world::TimeCount>& minutes) {
    PrayerTime* const all[world::TimeCount] = {&dial.fajr, &dial.sunrise, &dial.dhuhr,
                                               &dial.asr,  &dial.maghrib, &dial.isha};
    for (int i = 0; i < world::TimeCount; ++i)
        Adjust(*all[i], minutes[static_cast<std::size_t>(i)]);
}

void CityDay(const Site& site, DayNumber number, SiteDay& day) {
    const HijriDateResult hijri = AdjustedHijriDate(number, site.hijriAdjust);
    day.hijriMonth = hijri.found ? hijri.date.month : std::int16_t{0};
    day.dial = ComputePrayerTimes(day.date, CityTable[site.city], day.hijriMonth);
    AdjustDial(day.dial, site.adjustMinutes);
    MinutesOfDay(day.dial, day.minutes);
    const Instant midnight = (static_cast<std::int64_t>(number) - UnixEpochDay) * SecondsPerDay;
    for (int i = 0; i < 6; ++i) {
        day.found[i] = true;
        const Instant local = midnight + std::int64_t{day.minutes[i]} * 60;
        // The offset of the instant itself, found from a first guess of it, so a time just
        // after a change of the clock takes the new offset.
        day.times[i] = local - OffsetAt(site, local - OffsetAt(site, local));
    }
}

// The place's times by its method and madhab; the Ramadan rule reads the Hijri month shown
// under the moon-sighting adjustment, as the card does.
void PlaceDay(const Site& site, DayNumber number, SiteDay& day) {
    const world::DayTimes times =
        world::ComputeDayTimes(site.place->position, *site.zone, day.date, PlaceSettingsOf(site));
    day.hijriMonth = times.hijriMonth;
    for (int i = 0; i < 6; ++i) {
        const world::Time& time = times.times[i];
        day.found[i] = time.found;
        day.times[i] = time.found ? time.utcMinute * 60 : 0;
        const auto dayAfter = static_cast<int>(ToDayNumber(time.localDate) - number);
        day.minutes[i] = time.found ? dayAfter * 1440 + time.localMinute : 0;
    }
}

}  // namespace

Site CitySite(int country, std::int16_t hijriAdjust) {
    const int city = country >= 0 && country < CityCount ? country : DefaultCity;
    return {city, HijriAdjustOf(hijriAdjust), world::Zone::Named(CityZone), CityZoneFallbackSeconds,
            std::nullopt};
}

std::optional<Site> PlaceSite(PrayerPlace place, std::int16_t hijriAdjust) {
    std::optional<world::Zone> zone = world::Zone::Named(place.zone);
    if (!zone) return std::nullopt;
    return PlaceSite(std::move(place), std::move(*zone), hijriAdjust);
}

Site PlaceSite(PrayerPlace place, world::Zone zone, std::int16_t hijriAdjust) {
    return {DefaultCity, HijriAdjustOf(hijriAdjust), std::move(zone), 0, std::move(place)};
}

world::Settings PlaceSettingsOf(const Site& site) {
    world::Settings settings = PrayerSettingsOf(*site.place, site.hijriAdjust);
    settings.highLatitude = site.highLatitude;
    settings.adjustMinutes = site.adjustMinutes;
    return settings;
}

int LocalMinuteOf(const SiteDay& day, int index) {
    return static_cast<int>(day.minutes[index] - FloorDiv(day.minutes[index], 1440) * 1440);
}

GregorianDate LocalDateOf(const SiteDay& day, int index) {
    const auto days = static_cast<DayNumber>(FloorDiv(day.minutes[index], 1440));
    return days == 0 ? day.date : FromDayNumber(ToDayNumber(day.date) + days);
}

SiteClock SiteClockAt(const Site& site, Instant now) {
    const Instant local = now + OffsetAt(site, now);
    const std::int64_t days = FloorDiv(local, SecondsPerDay);
    const auto minute = static_cast<int>((local - days * SecondsPerDay) / 60);  // [0, 1440)
    return {FromDayNumber(static_cast<DayNumber>(UnixEpochDay + days)), minute};
}

SiteDay PrayerDay(const Site& site, GregorianDate date) {
    SiteDay day{};
    day.date = date;
    const DayNumber number = ToDayNumber(date);
    if (site.place) {
        PlaceDay(site, number, day);
    } else {
        CityDay(site, number, day);
    }
    return day;
}

}  // namespace vancal
