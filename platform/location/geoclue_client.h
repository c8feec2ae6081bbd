// Asking the desktop's location service (GeoClue 2, on the system bus) where the machine is,
// to a city's accuracy, with a bounded wait.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

struct GeoClueAnswer {
    struct Position {
        double latitude;   // degrees, north positive
        double longitude;  // degrees, east positive
    };
    enum class Result : std::uint8_t {
        Found,      // `position` holds where the service says the machine is
        NoService,  // no system bus, or none offers the service
        Refused,    // the service answered with an error (`why`), such as a denial
        TimedOut,   // it gave no location within the wait
    };
    Result result = Result::NoService;
    Position position{};
    std::string why;
};

// Asks for a client, names the program (its desktop entry's id) and the accuracy it needs
// (a city's), starts it, waits at most `wait` for its first location, reads the location's
// latitude and longitude and stops the client. Runs the event loop while it waits.
GeoClueAnswer AskGeoClue(std::chrono::milliseconds wait);

// Why no location came, in code page 1256, for the user: a sentence for each result but
// Found, which has none (nullptr).
const char* NoLocationText(GeoClueAnswer::Result result);

}  // namespace platform
