// The place a command line names by --place-name: the best match of the installed city
// database.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "places/place_database.h"

namespace place_options {

struct NamedPlace {
    enum class Result : std::uint8_t {
        Found,       // `place` holds the best match
        NoDatabase,  // the installed city database cannot be read: `error` says why
        NoMatch,     // no place matches `query`
    };
    Result result = Result::NoMatch;
    places::Place place;
    // The name as it is searched and as an error names it: without controls of direction.
    std::string query;
    std::string error;
};

// Looks `name` up in the installed city database. Each program says in its own words why a
// name gives no place, and finds the place's zone, which the system may lack.
NamedPlace FindPlace(std::string_view name);

}  // namespace place_options
