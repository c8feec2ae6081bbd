// vancal-facts --place-search and --place-name: the places of the city database by name.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

#include "places/place_database.h"
#include "tools/facts/output.h"

namespace facts {

// Writes the places whose name matches `text`, best first: one line each (name, country,
// latitude,longitude, zone, separated by tabs) or, with `json`, one JSON array. Returns the
// exit status: after one line on `err`, 2 when nothing matches, 3 when the database cannot
// be read.
int WritePlaceSearch(Output& out, std::string_view text, bool json, std::FILE* err);

// The best match for --place-name TEXT. When there is none, one line on `err`, nullopt, and
// the exit status in `status`: 2 when nothing matches, 3 when the database cannot be read.
std::optional<places::Place> ResolvePlaceName(std::string_view text, std::FILE* err, int& status);

}  // namespace facts
