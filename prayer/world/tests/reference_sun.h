// A second computation of the prayer times for the tests, written apart from sun.cpp: the
// sun's apparent place from the textbook low-precision series evaluated at each instant
// itself, and each event found by bisection on that altitude, with no interpolation over
// days and no one-step correction; the methods' figures as the authorities publish them.
#pragma once

#include <array>
#include <optional>

#include "engine/calendar.h"
#include "prayer/world/world_times.h"

namespace world::reference {

// The method figures as the authorities publish them.
struct Figures {
    Method method;
    double fajrAngle, ishaAngle;
    int ishaInterval;  // minutes after sunset, 0 when Isha is by angle
    double maghribAngle;
    int adjust[TimeCount];
    bool roundUp;
    bool sunriseDown = false;    // with roundUp: sunrise to its own minute, the others up
    bool horizonDip = false;     // sunrise and Maghrib below the horizon a height sees
    double horizon = 50.0 / 60;  // the sun's centre at sunrise and Maghrib, degrees down
};

// clang-format off
inline constexpr Figures MuslimWorldLeague{Method::MuslimWorldLeague, 18, 17, 0, 0, {0, 0, 1, 0, 0, 0}, false};
inline constexpr Figures Egyptian{Method::Egyptian, 19.5, 17.5, 0, 0, {0, 0, 1, 0, 0, 0}, false};
inline constexpr Figures Karachi{Method::Karachi, 18, 18, 0, 0, {0, 0, 1, 0, 0, 0}, false};
inline constexpr Figures UmmAlQura{Method::UmmAlQura, 18.5, 0, 90, 0, {0, 0, 0, 0, 0, 0}, false};
inline constexpr Figures Dubai{Method::Dubai, 18.2, 18.2, 0, 0, {0, -3, 3, 3, 3, 0}, false};
inline constexpr Figures Moonsighting{Method::MoonsightingCommittee, 18, 18, 0, 0, {0, 0, 5, 0, 3, 0}, false};
inline constexpr Figures NorthAmerica{Method::NorthAmerica, 15, 15, 0, 0, {0, 0, 1, 0, 0, 0}, false};
inline constexpr Figures Kuwait{Method::Kuwait, 18, 17.5, 0, 0, {0, 0, 0, 0, 0, 0}, false};
inline constexpr Figures Qatar{Method::Qatar, 18, 0, 90, 0, {0, 0, 0, 0, 0, 0}, false};
inline constexpr Figures Singapore{Method::Singapore, 20, 18, 0, 0, {0, 0, 1, 0, 0, 0}, true};
inline constexpr Figures Tehran{Method::Tehran, 17.7, 14, 0, 4.5, {0, 0, 0, 0, 0, 0}, false};
inline constexpr Figures Turkey{Method::Turkey, 18, 17, 0, 0, {0, -7, 5, 4, 7, 0}, false};
inline constexpr Figures Jakim{Method::Jakim, 18, 18, 0, 0, {1, 0, 1, 0, 0, 0}, true, true};
inline constexpr Figures Kemenag{Method::Kemenag, 20, 18, 0, 0, {2, -2, 3, 2, 2, 2}, true, true, true, 1};
// clang-format on

struct Request {
    Figures figures;
    double latitude, longitude;
    vancal::GregorianDate date;  // the place's own date
    int utcOffsetMinutes;        // the place's clock at its noon that date
    Madhab madhab = Madhab::Shafi;
    HighLatitudeRule rule = HighLatitudeRule::MiddleOfTheNight;
    int ramadanMinutes = 0;  // added to an Isha by interval in Ramadan
    double elevation = 0;    // metres, for the figures that lower the horizon
};

// The six times as seconds since 1970-01-01 00:00 UTC, the method's minutes added, not
// rounded; nothing for a time that does not happen.
std::array<std::optional<double>, TimeCount> Times(const Request& request);

// The minute a method publishes for an instant: the nearest, half a minute up, or the next.
std::int64_t PublishedMinute(double unixSeconds, bool roundUp);

// How far the horizon of an eye `metres` up lies below the sea-level one, in degrees.
double HorizonDip(double metres);

// The Moonsighting Committee's seasonal least twilight, minutes, from the day's distance to
// the hemisphere's winter solstice (21 December or 21 June); `k` the four figures of Fajr or
// of Isha.
double SeasonalTwilight(double latitude, vancal::GregorianDate date, const double (&k)[4]);

}  // namespace world::reference
