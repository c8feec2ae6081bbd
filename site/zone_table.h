// The time zone database's tables of zones, zone1970.tab and zone.tab: the countries of a
// zone and the coordinates of its principal place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prayer/world/world_times.h"

namespace vancal {

// ISO 6709 coordinates as the tables write them: a sign and degrees and minutes of latitude,
// then of longitude, with seconds after both or neither ("+5130-00007", "+404251-0740023").
// Nothing for any other text, or minutes or seconds of 60 and more, or a latitude beyond 90
// or a longitude beyond 180.
std::optional<world::Place> ParseZoneCoordinates(std::string_view text);

struct ZoneRow {
    std::vector<std::string> countries;  // ISO 3166 codes, the zone's main country first
    world::Place position;
};

// The row naming `zone` in a table's text; nothing when no well-formed row names it. Lines
// starting with "#" are comments; a row is the codes (joined by commas), the coordinates and
// the zone, separated by tabs, and comments may follow.
std::optional<ZoneRow> FindZoneRow(std::string_view table, std::string_view zone);

}  // namespace vancal
