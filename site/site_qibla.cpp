// The Qibla at the prayer site.
#include "site/site_qibla.h"

#include <cstdint>

namespace vancal {
namespace {

// The instants the site's day begins and ends: by its zone, else by the fixed offset the
// cities keep without one.
world::DaySpan DaySpanAt(const Site& site, GregorianDate date) {
    if (site.zone) return world::LocalDaySpan(*site.zone, date);
    const Instant midnight = (std::int64_t{ToDayNumber(date)} - UnixEpochDay) * 86400;
    return {midnight - site.fallbackOffset, midnight + 86400 - site.fallbackOffset};
}

}  // namespace

world::Place SitePosition(const Site& site) {
    if (site.place) return site.place->position;
    const City& city = CityTable[site.city];
    return {city.latitude, city.longitude};
}

SiteQibla QiblaAtSite(const Site& site, GregorianDate date, Instant now) {
    SiteQibla at{SitePosition(site), {}, {}, date, {}};
    at.qibla = world::QiblaFrom(at.position);
    at.sunNow = world::SunDirectionAt(at.position, now);
    if (at.qibla.way != world::QiblaWay::Towards) return at;
    const world::DaySpan span = DaySpanAt(site, date);
    for (const world::QiblaSunMoment& moment :
         world::QiblaSunMoments(at.position, at.qibla.bearing, span.fromUtc, span.untilUtc)) {
        at.moments.push_back(
            {moment.utcSeconds, SiteClockAt(site, moment.utcSeconds).minuteOfDay, moment.kind});
    }
    return at;
}

}  // namespace vancal
