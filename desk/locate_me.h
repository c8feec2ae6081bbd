// "Find my location": where the location service says the machine is, as the nearest city of the
// city database, stored as the site; and what the companion tells the user of it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/location/geoclue_client.h"

namespace desk {

using platform::AskGeoClue;
using platform::GeoClueAnswer;

struct LocateResult {
    GeoClueAnswer::Result answer;
    std::optional<std::string> stored;  // the name of the site stored, UTF-8
};

// Asks the location service, waiting at most `wait`, and stores the nearest city of the
// installed database, in any country, on its own zone, with its country's method.
LocateResult LocateAndStoreSite(std::chrono::milliseconds wait);

// What the companion says afterwards: the site now, or why the service gave none and which
// site stays, `site` being its name.
std::string LocateMessage(const LocateResult& result, const std::string& site);

}  // namespace desk
