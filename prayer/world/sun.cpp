// The sun's place and its daily events.
#include "prayer/world/sun.h"

#include <cmath>
#include <numbers>

namespace world {
namespace {

constexpr double Radians = std::numbers::pi / 180.0;
constexpr double J2000 = 2451545.0;

double Sin(double degrees) {
    return std::sin(degrees * Radians);
}
double Cos(double degrees) {
    return std::cos(degrees * Radians);
}
double Degrees(double radians) {
    return radians / Radians;
}

// An angle in [0, 360).
double Unwind(double degrees) {
    return degrees - 360.0 * std::floor(degrees / 360.0);
}

// An angle in [-180, 180).
double Centred(double degrees) {
    return Unwind(degrees + 180.0) - 180.0;
}

// Three values a day apart, read at `n` days from the middle one (Meeus 3.3).
double Interpolate(double before, double middle, double after, double n) {
    const double a = middle - before;
    const double b = after - middle;
    return middle + n / 2 * (a + b + n * (b - a));
}

// The same for angles, which may wrap past 360 between the days.
double InterpolateAngle(double before, double middle, double after, double n) {
    const double a = Centred(middle - before);
    const double b = Centred(after - middle);
    return Unwind(middle + n / 2 * (a + b + n * (b - a)));
}

}  // namespace

SolarCoordinates SolarCoordinatesAt(double julianDay) noexcept {
    const double t = (julianDay - J2000) / 36525.0;
    const double meanLongitude = Unwind(280.46646 + t * (36000.76983 + t * 0.0003032));
    const double meanAnomaly = Unwind(357.52911 + t * (35999.05029 - t * 0.0001537)) * Radians;
    const double sinM = std::sin(meanAnomaly);
    const double cosM = std::cos(meanAnomaly);
    // sin 2M and sin 3M from sin M and cos M.
    const double centre = (1.914602 - t * (0.004817 + t * 0.000014)) * sinM +
                          (0.019993 - t * 0.000101) * 2 * sinM * cosM +
                          0.000289 * sinM * (3 - 4 * sinM * sinM);
    // The moon's node as Meeus 25 takes it for the sun's apparent place.
    const double shortNode = (125.04 - 1934.136 * t) * Radians;
    const double lambda =
        (meanLongitude + centre - 0.00569 - 0.00478 * std::sin(shortNode)) * Radians;

    // Nutation in longitude and obliquity, the four terms of Meeus 22 (good to half a second
    // of arc), from the moon's node and the mean longitudes of the sun and the moon.
    const double node = (125.04452 - t * (1934.136261 - t * (0.0020708 + t / 450000.0))) * Radians;
    const double twoSun = 2 * meanLongitude * Radians;
    const double twoMoon = 2 * (218.3165 + 481267.8813 * t) * Radians;
    const double nutationLongitude = (-17.20 * std::sin(node) - 1.32 * std::sin(twoSun) -
                                      0.23 * std::sin(twoMoon) + 0.21 * std::sin(2 * node)) /
                                     3600.0;
    const double nutationObliquity = (9.20 * std::cos(node) + 0.57 * std::cos(twoSun) +
                                      0.10 * std::cos(twoMoon) - 0.09 * std::cos(2 * node)) /
                                     3600.0;
    const double meanObliquity =
        23.0 + (26.0 + (21.448 - t * (46.8150 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    // The sun's apparent place uses the obliquity corrected as Meeus 25.8 does.
    const double obliquity = (meanObliquity + 0.00256 * std::cos(shortNode)) * Radians;

    const double sinLambda = std::sin(lambda);
    const double rightAscension =
        Unwind(Degrees(std::atan2(std::cos(obliquity) * sinLambda, std::cos(lambda))));
    const double declination = Degrees(std::asin(std::sin(obliquity) * sinLambda));
    const double days = julianDay - J2000;
    const double meanSidereal =
        Unwind(280.46061837 + 360.98564736629 * days + t * t * (0.000387933 - t / 38710000.0));
    return {declination, rightAscension,
            meanSidereal + nutationLongitude * Cos(meanObliquity + nutationObliquity)};
}

SolarDay::SolarDay(vancal::DayNumber day, double latitude, double longitude) noexcept
    : SolarDay(latitude, longitude, SolarCoordinatesAt(day - 1.5), SolarCoordinatesAt(day - 0.5),
               SolarCoordinatesAt(day + 0.5)) {}

SolarDay SolarDay::Next(vancal::DayNumber day) const noexcept {
    return {latitude_, longitude_, today_, after_, SolarCoordinatesAt(day + 1.5)};
}

SolarDay::SolarDay(double latitude, double longitude, const SolarCoordinates& before,
                   const SolarCoordinates& today, const SolarCoordinates& after) noexcept
    : latitude_(latitude),
      longitude_(longitude),
      sinLatitude_(Sin(latitude)),
      cosLatitude_(Cos(latitude)),
      sinDeclination_(Sin(today.declination)),
      cosDeclination_(Cos(today.declination)),
      before_(before),
      today_(today),
      after_(after) {
    // The approximate transit, kept near local mean noon rather than brought into the UT
    // day, then corrected by the hour angle there (Meeus 15.1, 15.2).
    const double m0 = (today_.rightAscension - longitude_ - today_.siderealTime) / 360.0;
    approximateTransit_ = m0 - std::round(m0 - (0.5 - longitude_ / 360.0));
    const double sidereal = today_.siderealTime + 360.985647 * approximateTransit_;
    const double ascension = InterpolateAngle(before_.rightAscension, today_.rightAscension,
                                              after_.rightAscension, approximateTransit_);
    const double hourAngle = Centred(sidereal + longitude_ - ascension);
    transit_ = (approximateTransit_ - hourAngle / 360.0) * 24.0;
}

std::optional<double> SolarDay::TimeAtAltitude(double altitude, bool afterTransit) const noexcept {
    const double cosine =
        (Sin(altitude) - sinLatitude_ * sinDeclination_) / (cosLatitude_ * cosDeclination_);
    if (!(cosine >= -1.0 && cosine <= 1.0)) return std::nullopt;
    const double h0 = Degrees(std::acos(cosine));
    // From the approximate transit, one correction with the sun's place of the moment, as
    // Meeus 15 gives it: the altitude's error over its rate, 360 cos(declination)
    // cos(latitude) sin(hour angle) degrees a day.
    const double m = approximateTransit_ + (afterTransit ? h0 : -h0) / 360.0;
    const double sidereal = today_.siderealTime + 360.985647 * m;
    const double ascension =
        InterpolateAngle(before_.rightAscension, today_.rightAscension, after_.rightAscension, m);
    const double declination =
        Interpolate(before_.declination, today_.declination, after_.declination, m);
    const double hourAngle = Centred(sidereal + longitude_ - ascension);
    const double cosDeclination = Cos(declination);
    const double sinHourAngle = Sin(hourAngle);
    const double found = Degrees(std::asin(sinLatitude_ * Sin(declination) +
                                           cosLatitude_ * cosDeclination * Cos(hourAngle)));
    const double rate = 360.0 * cosDeclination * cosLatitude_ * sinHourAngle;
    return (m + (rate != 0.0 ? (found - altitude) / rate : 0.0)) * 24.0;
}

std::optional<double> SolarDay::AfternoonShadowTime(double shadowFactor) const noexcept {
    // The day's declination at 0h UT stands for the noon's, as the published tables take it.
    const double zenithAtNoon = std::fabs(latitude_ - today_.declination);
    if (zenithAtNoon >= 90.0) return std::nullopt;  // the sun stays down at noon
    const double noonShadow = std::tan(zenithAtNoon * Radians);
    const double altitude = Degrees(std::atan(1.0 / (shadowFactor + noonShadow)));
    return TimeAtAltitude(altitude, true);
}

}  // namespace world
