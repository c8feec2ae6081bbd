// The site of a companion started where nobody has chosen one: found from the system's time
// zone, and stored, so that the card and vancal-facts --stored show the same place.
#pragma once

#include <optional>
#include <string>

#include "site/zone_place.h"

namespace desk {

// The name the companion gives a site it found, as SiteName gives the site once stored: a
// place's as found, a city's in the user's language.
std::string ShownName(const vancal::FoundSite& found);

// When the settings hold no site, finds the one of the system's time zone in the installed
// city database and stores it; its ShownName when it was stored. Nothing when a site is
// stored already, or none is found (the zone is Etc/UTC, the database cannot be read), or
// it cannot be stored: the card's Riyadh then stays.
std::optional<std::string> StoreSiteOfZone();

}  // namespace desk
