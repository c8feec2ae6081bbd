// The sun's place and its daily events, from the low-precision solar coordinates of Meeus,
// "Astronomical Algorithms" (chapters 12, 22, 25), and his rising, transit and setting
// (chapter 15) with interpolation over three days.
#pragma once

#include <optional>

#include "engine/calendar.h"

namespace world {

// The sun's apparent place at an instant, in degrees.
struct SolarPlace {
    double declination;
    double rightAscension;
    double sinDeclination, cosDeclination;
};

SolarPlace SolarPlaceAt(double julianDay) noexcept;
// The apparent sidereal time at Greenwich at an instant, in degrees. Apart from the sun's
// place: only the middle one of a day's three days needs it, and its nutation costs as much
// again as the place.
double SiderealTimeAt(double julianDay) noexcept;

// The sun at the 0h UT that a day's times are counted from.
struct SolarDayStart {
    SolarPlace place;
    double siderealTime;
};

// An altitude of the sun's centre in degrees, with its sine and cosine, for altitudes asked
// for again and again.
struct Altitude {
    double degrees, sin, cos;
    static Altitude Of(double degrees) noexcept;
};

// One day of the sun over one place: the sun's place at the day's 0h UT and its neighbours', from
// which the times of the day follow, in hours of UT after the day's 0h UT (below 0 or from 24
// on when the event falls on the UT day before or after).
class SolarDay {
  public:
    SolarDay(vancal::DayNumber day, double latitude, double longitude) noexcept;

    // The next day, `day` being this one's.
    SolarDay Next(vancal::DayNumber day) const noexcept;

    double Transit() const noexcept { return transit_; }
    // When the sun's centre stands at `altitude` degrees, before or after the transit;
    // nothing when it does not reach it that day.
    std::optional<double> TimeAtAltitude(const Altitude& altitude,
                                         bool afterTransit) const noexcept;
    std::optional<double> TimeAtAltitude(double altitude, bool afterTransit) const noexcept {
        return TimeAtAltitude(Altitude::Of(altitude), afterTransit);
    }
    // When an object's shadow is `shadowFactor` times its length plus its noon shadow.
    std::optional<double> AfternoonShadowTime(double shadowFactor) const noexcept;

  private:
    SolarDay(double latitude, double longitude, double sinLatitude, double cosLatitude,
             const SolarPlace& before, const SolarDayStart& start,
             const SolarPlace& after) noexcept;

    // The sun's place `n` days after the day's 0h UT, interpolated over the three days
    // (Meeus 3.3); the right ascension may pass 360.
    double AscensionAt(double n) const noexcept;
    double DeclinationAt(double n) const noexcept;

    // One of Newton's steps toward an altitude from time `m`: the hour angle there, in
    // degrees with its sine and cosine, the correction in days, and about how many seconds
    // the step leaves (infinite where the altitude stands still).
    struct NewtonStep {
        double m, hourAngle, sinHourAngle, cosHourAngle, correction, leftSeconds;
    };
    // `nearHourAngle` is an angle within a degree or so of the hour angle at `m`, whose sine
    // and cosine are known.
    NewtonStep StepFrom(const Altitude& altitude, double m, double nearHourAngle, double sinNear,
                        double cosNear) const noexcept;
    // The sine of the sun's altitude `m` days after the day's 0h UT and its rate a day.
    struct SineAndRate {
        double sin, rate;
    };
    SineAndRate AltitudeSineAt(double m) const noexcept;
    // Where the sun turns lowest before or after the transit, in days after 0h UT.
    double TurnOf(bool afterTransit) const noexcept;
    // The time at an altitude the day's 0h declination says the sun misses by `cosine` past
    // ±1: found when the declination at the sun's turn says it is reached after all.
    std::optional<double> ReachedNearTurn(const Altitude& altitude, bool afterTransit,
                                          double cosine) const noexcept;
    // The time at an altitude to a fraction of a millisecond, from `guess`, in hours; nothing
    // when the sun does not pass it between the transit and its turn.
    std::optional<double> Refined(const Altitude& altitude, bool afterTransit,
                                  double guess) const noexcept;

    double latitude_, longitude_;
    double sinLatitude_, cosLatitude_, sinDeclination_, cosDeclination_;
    SolarPlace today_;
    double siderealTime_;  // at the day's 0h UT
    double ascensionSum_, ascensionCurve_, declinationSum_, declinationCurve_;
    double approximateTransit_;  // in days after 0h UT
    double transit_;
};

}  // namespace world
