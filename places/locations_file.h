// The cities of a place list in the format of the weather library's Locations.xml.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace places {

// A city as the list gives it, with the names still untranslated.
struct LocationsCity {
    std::string name, nameContext;        // the name and its translation context
    std::string country, countryContext;  // the country's name and its context
    std::string countryCode;
    std::string state, stateContext;  // the state's name and context; empty outside a state
    bool capital = false;             // the capital of its country
    double latitude = 0, longitude = 0;
    std::string zone;  // the city's own zone, else its state's, else its country's
};

struct LocationsList {
    std::vector<LocationsCity> cities;
    // A city without a name, with coordinates that are not two numbers in range, or with no
    // time zone is left out, and said here with its line: the installed list has one city
    // 565 degrees west.
    std::vector<std::string> skipped;
};

// The cities of the list in `xml`; nullopt and the reason, with its line, in `error` when
// the text is not well-formed XML, declares entities, holds an overlong text or no city.
std::optional<LocationsList> ParseLocations(std::string_view xml, std::string& error);

}  // namespace places
