// vancal-facts --qibla: the direction of the Kaaba from the site, the distance, the sun now,
// and the moments of a day when the sun stands in the Qibla or opposite it.
#pragma once

#include <ctime>

#include "engine/calendar.h"
#include "site/site.h"
#include "tools/facts/output.h"

namespace facts {

// Labelled lines, or one JSON object, for the site on `date` (a day of the site's own
// calendar), with the sun at the instant `now`.
void WriteSiteQibla(Output& out, const vancal::Site& site, vancal::GregorianDate date,
                    std::time_t now, bool json);

}  // namespace facts
