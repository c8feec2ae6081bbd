// A prayer site found without the user typing: the city nearest a point (the principal place
// of the system's time zone, or where the desktop's location service says the machine is),
// with the method usual in its country.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "places/place_database.h"
#include "prayer/world/world_times.h"
#include "site/place.h"

namespace vancal {

// One of the five cities, or a place.
struct FoundSite {
    int city;  // a row of the city table, when there is no place
    std::optional<PrayerPlace> place;
    std::string name;  // UTF-8, the city's or the place's, for telling the user
};

// The city of the database nearest `position` whose country is one of `countries` (any, when
// there are none); nullptr when there is no such city.
const places::Place* NearestPlace(const places::PlaceDatabase& database, world::Place position,
                                  std::span<const std::string> countries = {});

// The site nearest `position` among the cities of `countries` (any, when there are none): in
// Saudi Arabia the nearest of the five cities, whose times the card works out; elsewhere the
// nearest city of the database, with its country's usual method, on the clock of `zone` (the
// city's own zone when `zone` is empty). Nothing when the database has no such city.
std::optional<FoundSite> SiteNear(const places::PlaceDatabase& database, world::Place position,
                                  std::span<const std::string> countries, std::string_view zone);

// The site of the system's time zone: the nearest city to the coordinates its row in the
// tables of zones gives, among the zone's countries, on the zone's clock; where the database
// has no city of those countries, the zone's own place under the zone's name ("Baghdad").
// Nothing when the system names no zone or the tables do not hold it (Etc/UTC).
std::optional<FoundSite> SiteOfSystemZone(const places::PlaceDatabase& database);

}  // namespace vancal
