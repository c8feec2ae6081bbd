// The prayer times of vancal-facts at its site, one of the five cities or any place: one
// writer for each form, over the site's day. A city's times are the card's, on its 12-hour
// dial; a place's are on the 24-hour clock of its own zone, and may not happen.
#pragma once

#include <ctime>
#include <string>

#include "engine/calendar.h"
#include "platform/base/cp1256.h"
#include "prayer/world/world_times.h"
#include "site/site.h"
#include "texts/prayer_names.h"
#include "tools/facts/output.h"

namespace facts {

struct PrayerName {
    const char* key;  // the JSON name
    const platform::Cp1256Text<20>& name;
};

// In the order of the day: the JSON names beside the card's column headings.
inline constexpr PrayerName PrayerNames[6] = {
    {"fajr", vancal::PrayerTimeNames[0]},    {"sunrise", vancal::PrayerTimeNames[1]},
    {"dhuhr", vancal::PrayerTimeNames[2]},   {"asr", vancal::PrayerTimeNames[3]},
    {"maghrib", vancal::PrayerTimeNames[4]}, {"isha", vancal::PrayerTimeNames[5]},
};

// A place the command line names, once resolved: the name the output shows for it (UTF-8:
// the "LAT,LON" given, or a name from the city database), where it is and its zone.
struct ResolvedPlace {
    std::string name;
    world::Place position;
    world::Zone zone;
};

struct PlaceRequest {
    ResolvedPlace place;
    world::Settings settings;  // the method, madhab, rule, adjustments and Hijri adjustment
};

// The site of the place, its times worked out with the request's settings.
vancal::Site SiteOf(const PlaceRequest& request);

// The wall clock's lead over UTC at noon of the day, in minutes: the offset of its daytime,
// after a switch to or from summer time in the small hours.
int DayOffsetMinutes(const world::Zone& zone, vancal::GregorianDate date);

// The site's name, then one labelled line per time. A place's line names its zone and
// offset; the date follows a time that falls on another day, and a time that does not
// happen says so.
void WriteSiteLabelled(Output& out, const vancal::Site& site, const vancal::SiteDay& day);
class JsonObject;
// The members that say where the site is: a city's row and name, or a place's name and zone.
void WriteSiteMembers(JsonObject& object, const vancal::Site& site);
// The site's name: a city's, or the place's as the command line or the settings give it.
void WriteSiteName(Output& out, const vancal::Site& site);
// The member "prayerTimes":{...} of a day's object: a city's row, name and the Hijri month
// used, or a place's name, zone, utcOffset, method and madhab; then the six times, null for
// one that does not happen.
void WriteSiteJson(JsonObject& object, const vancal::Site& site, const vancal::SiteDay& day);
// One line of --prayer-tsv: date, city and Hijri month used ("-" without one) and the card's
// prayer line in brackets; or date, place, UTC offset, Hijri month used and the six times,
// "-" for one that does not happen, separated by tabs.
void WriteSitePrayerTsv(Output& out, const vancal::Site& site, const vancal::SiteDay& day);
// The six times after the day's --tsv fields, Fajr first: a tab and "HH:MM" on the 24-hour
// clock for each, "-" for one that does not happen.
void WriteSiteTsvTimes(Output& out, const vancal::SiteDay& day);
// The next of the six times after the instant `utc` (seconds since 1970-01-01 00:00 UTC),
// with the minutes until it, counted on the site's own clock: "name HH:MM minutes", or one
// JSON object. Today is the site's date.
void WriteSiteNext(Output& out, const vancal::Site& site, std::time_t utc, bool json);

}  // namespace facts
