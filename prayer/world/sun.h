// The sun's place and its daily events, from the low-precision solar coordinates of Meeus,
// "Astronomical Algorithms" (chapters 12, 22, 25), and his rising, transit and setting
// (chapter 15) with interpolation over three days.
#pragma once

#include <optional>

#include "engine/calendar.h"

namespace world {

// The sun's apparent place at an instant, and the apparent sidereal time at Greenwich, in
// degrees.
struct SolarCoordinates {
    double declination;
    double rightAscension;
    double siderealTime;
    double sinDeclination, cosDeclination;
};

SolarCoordinates SolarCoordinatesAt(double julianDay) noexcept;

// An altitude of the sun's centre in degrees, with its sine and cosine, for altitudes asked
// for again and again.
struct Altitude {
    double degrees, sin, cos;
    static Altitude Of(double degrees) noexcept;
};

// One day of the sun over one place: the day's 0h UT and its neighbours' coordinates, from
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
             const SolarCoordinates& before, const SolarCoordinates& today,
             const SolarCoordinates& after) noexcept;

    // The sun's place `n` days after the day's 0h UT, interpolated over the three days
    // (Meeus 3.3); the right ascension may pass 360.
    double AscensionAt(double n) const noexcept;
    double DeclinationAt(double n) const noexcept;

    double latitude_, longitude_;
    double sinLatitude_, cosLatitude_, sinDeclination_, cosDeclination_;
    SolarCoordinates today_;
    double ascensionSum_, ascensionCurve_, declinationSum_, declinationCurve_;
    SolarCoordinates after_;     // for the next day's
    double approximateTransit_;  // in days after 0h UT
    double transit_;
};

}  // namespace world
