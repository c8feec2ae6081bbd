// Prayer times of any place in vancal-facts: the standard methods, on the place's own clock.
#pragma once

#include <ctime>
#include <string>

#include "engine/calendar.h"
#include "prayer/world/world_times.h"
#include "tools/facts/output.h"

namespace facts {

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

// One day's times at the place; `date` is the day of the place's own calendar.
struct PlaceDay {
    vancal::GregorianDate date;
    world::DayTimes times;
};
PlaceDay ComputePlaceDay(const PlaceRequest& request, vancal::GregorianDate date);

// The wall clock's lead over UTC at noon of the day, in minutes: the offset of its daytime,
// after a switch to or from summer time in the small hours.
int DayOffsetMinutes(const world::Zone& zone, vancal::GregorianDate date);

// The place, its zone and offset, then one labelled line per time on the 24-hour clock: the
// date follows a time that falls on another day, and a time that does not happen says so.
void WritePlaceLabelled(Output& out, const PlaceRequest& request, const PlaceDay& day);
class JsonObject;
// The member "prayerTimes":{...}: place, zone, utcOffset, method, madhab, then the six times
// as "HH:MM", null for one that does not happen.
void WritePlaceJson(JsonObject& object, const PlaceRequest& request, const PlaceDay& day);
// Date, place, UTC offset, Hijri month used ("-" without one), then the six times, "-" for
// one that does not happen, separated by tabs.
void WritePlaceTsv(Output& out, const PlaceRequest& request, const PlaceDay& day);
// The six times after the day's --tsv fields: a tab, then "HH:MM" or "-", for each.
void WritePlaceTsvTimes(Output& out, const PlaceDay& day);
// The next of the six times after the instant `utc` at the place, with the minutes until it:
// "name HH:MM minutes" on the place's clock, or one JSON object.
void WritePlaceNext(Output& out, const PlaceRequest& request, std::time_t utc, bool json);

}  // namespace facts
