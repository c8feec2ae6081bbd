// The Qibla at the prayer site: where the site is, the direction and distance of the Kaaba,
// the sun's direction now, and the moments of one of the site's days when the sun stands
// in the Qibla or opposite it, on the site's clock.
#pragma once

#include <vector>

#include "engine/calendar.h"
#include "prayer/world/qibla.h"
#include "site/site.h"

namespace vancal {

// The site's coordinates: a city's from the city table, a place's own.
world::Place SitePosition(const Site& site);

struct SiteQiblaMoment {
    Instant utc;
    int minuteOfDay;  // on the site's clock, [0, 1440)
    world::SunInQibla kind;
};

struct SiteQibla {
    world::Place position;
    world::Qibla qibla;
    world::SunDirection sunNow;
    GregorianDate date;                    // the day of the moments
    std::vector<SiteQiblaMoment> moments;  // none without a bearing, or when the sun never is
};

// The Qibla at the site, the sun at `now`, and the moments of `date`, a day of the site's
// own calendar.
SiteQibla QiblaAtSite(const Site& site, GregorianDate date, Instant now);

}  // namespace vancal
