// The site of a companion started where nobody has chosen one: found from the system's time
// zone, and stored, so that the card and vancal-facts --stored show the same place.
#pragma once

#include <optional>
#include <string>

namespace desk {

// When the settings hold no site, finds the one of the system's time zone in the installed
// city database and stores it; its name (UTF-8) when it was stored. Nothing when a site is
// stored already, or none is found (the zone is Etc/UTC, the database cannot be read), or
// it cannot be stored: the card's Riyadh then stays.
std::optional<std::string> StoreSiteOfZone();

}  // namespace desk
