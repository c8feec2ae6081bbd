// The direction of prayer from a place: the great circle to the Kaaba, its length, and the
// moments of a day when the sun stands in that direction or opposite it, by which the
// direction is found without a compass.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/calendar.h"
#include "prayer/world/world_times.h"
#include "prayer/world/zone.h"

namespace world {

// The Kaaba's centre, in degrees.
inline constexpr Place Kaaba{21.4225, 39.8262};
// The mean radius of the earth (the IUGG's R1), for the length of the great circle.
inline constexpr double EarthRadiusKm = 6371.0088;

enum class QiblaWay : std::uint8_t {
    Towards,     // the bearing points along the shorter great circle
    AtTheKaaba,  // within a few metres of it: no bearing, the Kaaba is before you
    EveryWay,    // within a few metres of the point opposite: every great circle leads there
};

struct Qibla {
    QiblaWay way;
    double bearing;     // degrees clockwise from true north, [0, 360); 0 unless Towards
    double distanceKm;  // along the great circle, [0, about 20015]
};

// The initial great-circle bearing from `place` to the Kaaba, and the distance.
Qibla QiblaFrom(const Place& place) noexcept;

// Where the sun's centre stands, seen from a place: no refraction.
struct SunDirection {
    double azimuth;   // degrees clockwise from true north, [0, 360)
    double altitude;  // degrees above the horizon, -90 to 90
};

// The sun at `utcSeconds` (since 1970-01-01 00:00 UTC) over `place`, from the sun's place of
// sun.h.
SunDirection SunDirectionAt(const Place& place, std::int64_t utcSeconds) noexcept;

enum class SunInQibla : std::uint8_t {
    Towards,  // facing the sun is facing the Qibla
    Behind,   // the sun is at one's back: one's shadow points to the Qibla
};

struct QiblaSunMoment {
    std::int64_t utcSeconds;  // to the second
    SunInQibla kind;
};

// The moments from `fromUtc` to before `untilUtc` at which the sun, up (its centre above
// the horizon as sunrise takes it), stands at `bearing` or opposite it, in order. None on a
// day when it never does, as at high latitudes in winter for a bearing far from south.
std::vector<QiblaSunMoment> QiblaSunMoments(const Place& place, double bearing,
                                            std::int64_t fromUtc, std::int64_t untilUtc);

// The instants a day of the zone's wall clock begins and ends, in seconds since 1970-01-01
// 00:00 UTC, for the moments of that day.
struct DaySpan {
    std::int64_t fromUtc, untilUtc;
};
DaySpan LocalDaySpan(const Zone& zone, vancal::GregorianDate date) noexcept;

}  // namespace world
