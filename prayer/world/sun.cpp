// The sun's place and its daily events.
#include "prayer/world/sun.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace world {
namespace {

constexpr double Radians = std::numbers::pi / 180.0;
// What Meeus' one correction may leave of a time, in seconds, before a second is taken; and
// what it may leave for the second to take the rest, Newton's steps squaring their error.
constexpr double OneStepSeconds = 0.1;
constexpr double TwoStepSeconds = 10.0;
constexpr double J2000 = 2451545.0;

double Sin(double degrees) {
    return std::sin(degrees * Radians);
}
double Cos(double degrees) {
    return std::cos(degrees * Radians);
}
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;
double Degrees(double radians) {
    return radians * DegreesPerRadian;
}

// An angle in [0, 360).
double Unwind(double degrees) {
    return degrees - 360.0 * std::floor(degrees * (1.0 / 360.0));
}

// An angle in [-180, 180).
double Centred(double degrees) {
    return Unwind(degrees + 180.0) - 180.0;
}

struct SineCosine {
    double sin, cos;
};

// The sine and cosine of an angle in radians, by their series where it is small enough for
// them to be exact in double precision, else from the library.
inline SineCosine SmallSineCosine(double x) {
    if (std::fabs(x) > 0.05) return {std::sin(x), std::cos(x)};
    const double x2 = x * x;
    constexpr double S3 = -1.0 / 6, S5 = 1.0 / 120, S7 = -1.0 / 5040, S9 = 1.0 / 362880;
    constexpr double C2 = -1.0 / 2, C4 = 1.0 / 24, C6 = -1.0 / 720, C8 = 1.0 / 40320,
                     C10 = -1.0 / 3628800;
    return {x + x * x2 * (S3 + x2 * (S5 + x2 * (S7 + x2 * S9))),
            1 + x2 * (C2 + x2 * (C4 + x2 * (C6 + x2 * (C8 + x2 * C10))))};
}

}  // namespace

namespace {

// Julian centuries since J2000.
double CenturiesSinceJ2000(double julianDay) {
    return (julianDay - J2000) / 36525.0;
}
double MeanLongitude(double t) {
    return Unwind(280.46646 + t * (36000.76983 + t * 0.0003032));
}
double MeanObliquity(double t) {
    return 23.0 + (26.0 + (21.448 - t * (46.8150 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
}

}  // namespace

SolarPlace SolarPlaceAt(double julianDay) noexcept {
    const double t = CenturiesSinceJ2000(julianDay);
    const double meanLongitude = MeanLongitude(t);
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
    // The sun's apparent place uses the obliquity corrected as Meeus 25.8 does.
    const double obliquity = (MeanObliquity(t) + 0.00256 * std::cos(shortNode)) * Radians;

    const double sinLambda = std::sin(lambda);
    const double rightAscension =
        Unwind(Degrees(std::atan2(std::cos(obliquity) * sinLambda, std::cos(lambda))));
    const double sinDeclination = std::sin(obliquity) * sinLambda;
    return {Degrees(std::asin(sinDeclination)), rightAscension, sinDeclination,
            std::sqrt(1.0 - sinDeclination * sinDeclination)};
}

double SiderealTimeAt(double julianDay) noexcept {
    const double t = CenturiesSinceJ2000(julianDay);
    // Nutation in longitude and obliquity, the four terms of Meeus 22 (good to half a second
    // of arc), from the moon's node and the mean longitudes of the sun and the moon.
    const double node = (125.04452 - t * (1934.136261 - t * (0.0020708 + t / 450000.0))) * Radians;
    const double twoSun = 2 * MeanLongitude(t) * Radians;
    const double twoMoon = 2 * (218.3165 + 481267.8813 * t) * Radians;
    const double nutationLongitude = (-17.20 * std::sin(node) - 1.32 * std::sin(twoSun) -
                                      0.23 * std::sin(twoMoon) + 0.21 * std::sin(2 * node)) /
                                     3600.0;
    const double nutationObliquity = (9.20 * std::cos(node) + 0.57 * std::cos(twoSun) +
                                      0.10 * std::cos(twoMoon) - 0.09 * std::cos(2 * node)) /
                                     3600.0;
    const double days = julianDay - J2000;
    const double meanSidereal =
        Unwind(280.46061837 + 360.98564736629 * days + t * t * (0.000387933 - t / 38710000.0));
    return meanSidereal + nutationLongitude * Cos(MeanObliquity(t) + nutationObliquity);
}

namespace {

// The sun at 0h UT of a day. It depends on the day alone, and the days asked for repeat: three
// neighbours' places for each place-day and the middle one's sidereal time, the same days
// for many places, the next day's again. A few of each thread's last days are kept.
struct CachedDay {
    vancal::DayNumber day = -1;
    bool hasSiderealTime = false;  // worked out when first asked for
    SolarDayStart start{};
};

CachedDay& CachedDayOf(vancal::DayNumber day) noexcept {
    constexpr unsigned Size = 8;  // a power of two, above the four days of a place-day
    thread_local CachedDay entries[Size];
    CachedDay& entry = entries[static_cast<unsigned>(day) % Size];
    if (entry.day != day) {
        entry.start.place = SolarPlaceAt(day - 0.5);
        entry.hasSiderealTime = false;
        entry.day = day;
    }
    return entry;
}

const SolarPlace& PlaceAtStartOf(vancal::DayNumber day) noexcept {
    return CachedDayOf(day).start.place;
}

const SolarDayStart& StartOf(vancal::DayNumber day) noexcept {
    CachedDay& entry = CachedDayOf(day);
    if (!entry.hasSiderealTime) {
        entry.start.siderealTime = SiderealTimeAt(day - 0.5);
        entry.hasSiderealTime = true;
    }
    return entry.start;
}

}  // namespace

SolarDay::SolarDay(vancal::DayNumber day, double latitude, double longitude) noexcept
    : SolarDay(latitude, longitude, Sin(latitude), Cos(latitude), PlaceAtStartOf(day - 1),
               StartOf(day), PlaceAtStartOf(day + 1)) {}

SolarDay SolarDay::Next(vancal::DayNumber day) const noexcept {
    return {latitude_, longitude_,       sinLatitude_,           cosLatitude_,
            today_,    StartOf(day + 1), PlaceAtStartOf(day + 2)};
}

SolarDay::SolarDay(double latitude, double longitude, double sinLatitude, double cosLatitude,
                   const SolarPlace& before, const SolarDayStart& start,
                   const SolarPlace& after) noexcept
    : latitude_(latitude),
      longitude_(longitude),
      sinLatitude_(sinLatitude),
      cosLatitude_(cosLatitude),
      sinDeclination_(start.place.sinDeclination),
      cosDeclination_(start.place.cosDeclination),
      today_(start.place),
      siderealTime_(start.siderealTime),
      // Meeus 3.3's differences, the right ascension's taken across 360.
      ascensionSum_(Centred(start.place.rightAscension - before.rightAscension) +
                    Centred(after.rightAscension - start.place.rightAscension)),
      ascensionCurve_(Centred(after.rightAscension - start.place.rightAscension) -
                      Centred(start.place.rightAscension - before.rightAscension)),
      declinationSum_(after.declination - before.declination),
      declinationCurve_(after.declination - 2 * start.place.declination + before.declination) {
    // The approximate transit, kept near local mean noon rather than brought into the UT
    // day, then corrected by the hour angle there (Meeus 15.1, 15.2).
    const double m0 = (today_.rightAscension - longitude_ - siderealTime_) / 360.0;
    approximateTransit_ = m0 - std::round(m0 - (0.5 - longitude_ / 360.0));
    const double sidereal = siderealTime_ + 360.985647 * approximateTransit_;
    const double hourAngle = Centred(sidereal + longitude_ - AscensionAt(approximateTransit_));
    transit_ = (approximateTransit_ - hourAngle / 360.0) * 24.0;
}

double SolarDay::AscensionAt(double n) const noexcept {
    return today_.rightAscension + n * 0.5 * (ascensionSum_ + n * ascensionCurve_);
}

double SolarDay::DeclinationAt(double n) const noexcept {
    return today_.declination + n * 0.5 * (declinationSum_ + n * declinationCurve_);
}

Altitude Altitude::Of(double degrees) noexcept {
    return {degrees, Sin(degrees), Cos(degrees)};
}

SolarDay::NewtonStep SolarDay::StepFrom(const Altitude& altitude, double m, double nearHourAngle,
                                        double sinNear, double cosNear) const noexcept {
    const double sidereal = siderealTime_ + 360.985647 * m;
    const double ascension = AscensionAt(m);
    const double declination = DeclinationAt(m);
    // The hour angle and the declination stay within a degree or so of the angle given and
    // the day's declination, whose sines and cosines are known: only the small steps need
    // theirs.
    const double offset = Centred(sidereal + longitude_ - ascension - nearHourAngle);
    const SineCosine step = SmallSineCosine(offset * Radians);
    const double sinHourAngle = sinNear * step.cos + cosNear * step.sin;
    const double cosHourAngle = cosNear * step.cos - sinNear * step.sin;
    const SineCosine change = SmallSineCosine((declination - today_.declination) * Radians);
    const double sinDeclination = sinDeclination_ * change.cos + cosDeclination_ * change.sin;
    const double cosDeclination = cosDeclination_ * change.cos - sinDeclination_ * change.sin;
    // The altitude found less the one asked for, from the series of the arc sine about the
    // latter's sine: the step is a fraction of a degree, its fifth power beyond double
    // precision.
    const double s = altitude.sin;
    const double overCos = 1.0 / altitude.cos;
    const double t =
        (sinLatitude_ * sinDeclination + cosLatitude_ * cosDeclination * cosHourAngle - s) *
        overCos;
    const double error =
        Degrees(t * (1.0 + t * overCos *
                               (0.5 * s + t * overCos *
                                              ((1.0 + 2.0 * s * s) / 6.0 +
                                               t * overCos * s * (9.0 + 6.0 * s * s) / 24.0))));
    // The altitude's rate, in degrees a day: its sine moves by cos(declination) cos(latitude)
    // sin(hour angle) a radian of hour angle, the altitude by that over its cosine. Meeus
    // leaves the cosine out, being at the horizon; at Asr's 20° to 40° that would leave the
    // time 10 to 15 seconds short of the altitude.
    const double slope = cosDeclination * cosLatitude_ * sinHourAngle * overCos;
    NewtonStep result{m,
                      nearHourAngle + offset,
                      sinHourAngle,
                      cosHourAngle,
                      0.0,
                      std::numeric_limits<double>::infinity()};
    if (slope == 0.0) return result;
    result.correction = error / (360.0 * slope);
    // Newton's step leaves about half its square times the altitude's curvature over its
    // slope behind: from a first guess a minute or two out, a few hundredths of a second to
    // half a second; but near the sun's turn, where the slope falls to nothing, the step
    // overshoots by up to half an hour.
    const double stepRadians = 2.0 * std::numbers::pi * result.correction;
    const double curvature =
        std::fabs(cosHourAngle / sinHourAngle) + std::fabs(slope) * std::fabs(s * overCos);
    result.leftSeconds =
        0.5 * stepRadians * stepRadians * curvature * (86400.0 / (2.0 * std::numbers::pi));
    return result;
}

std::optional<double> SolarDay::TimeAtAltitude(const Altitude& altitude,
                                               bool afterTransit) const noexcept {
    const double cosine =
        (altitude.sin - sinLatitude_ * sinDeclination_) / (cosLatitude_ * cosDeclination_);
    // With the day's declination at 0h UT the sun misses the altitude, but the declination
    // moves by up to 0.4° a day: at the night's lowest point, or at noon, it may still reach it.
    if (!(cosine >= -1.0 && cosine <= 1.0)) return ReachedNearTurn(altitude, afterTransit, cosine);
    const double h0 = afterTransit ? Degrees(std::acos(cosine)) : -Degrees(std::acos(cosine));
    const double sinH0 = std::copysign(std::sqrt(1.0 - cosine * cosine), h0);
    // From the approximate transit, one correction with the sun's place of the moment, as
    // Meeus 15 gives it, and a second where the first leaves over a tenth of a second: about
    // one time in eight, most of them Asr's.
    const NewtonStep first =
        StepFrom(altitude, approximateTransit_ + h0 * (1.0 / 360.0), h0, sinH0, cosine);
    const double m = first.m + first.correction;
    if (first.leftSeconds <= OneStepSeconds) return m * 24.0;
    if (first.leftSeconds <= TwoStepSeconds) {
        const NewtonStep second =
            StepFrom(altitude, m, first.hourAngle, first.sinHourAngle, first.cosHourAngle);
        return (m + second.correction) * 24.0;
    }
    // Near the sun's turn Newton's steps overshoot: there the time is found in a bracket.
    return Refined(altitude, afterTransit, std::isfinite(m) ? m : first.m);
}

SolarDay::SineAndRate SolarDay::AltitudeSineAt(double m) const noexcept {
    const double hourAngle =
        (siderealTime_ + 360.985647 * m + longitude_ - AscensionAt(m)) * Radians;
    const double declination = DeclinationAt(m) * Radians;
    const double sinD = std::sin(declination), cosD = std::cos(declination);
    const double sinH = std::sin(hourAngle), cosH = std::cos(hourAngle);
    // The hour angle runs at 360° a day; the declination's own drift adds its share.
    const double declinationRate = 0.5 * (declinationSum_ + 2.0 * m * declinationCurve_) * Radians;
    return {sinLatitude_ * sinD + cosLatitude_ * cosD * cosH,
            -cosLatitude_ * cosD * sinH * 2.0 * std::numbers::pi +
                (sinLatitude_ * cosD - cosLatitude_ * sinD * cosH) * declinationRate};
}

double SolarDay::TurnOf(bool afterTransit) const noexcept {
    return approximateTransit_ + (afterTransit ? 0.5 : -0.5);
}

std::optional<double> SolarDay::ReachedNearTurn(const Altitude& altitude, bool afterTransit,
                                                double cosine) const noexcept {
    // Below the altitude at noon, or above it at the lowest point: what the declination
    // there says.
    const bool highTurn = cosine > 1.0;
    const double turn = highTurn ? transit_ / 24.0 : TurnOf(afterTransit);
    const double declination = DeclinationAt(turn) * Radians;
    const double there = (altitude.sin - sinLatitude_ * std::sin(declination)) /
                         (cosLatitude_ * std::cos(declination));
    if (!(there >= -1.0 && there <= 1.0)) return std::nullopt;
    return Refined(altitude, afterTransit, highTurn ? transit_ / 24.0 : turn);
}

std::optional<double> SolarDay::Refined(const Altitude& altitude, bool afterTransit,
                                        double guess) const noexcept {
    // The sun stands highest at the transit and lowest half a day away, its altitude moving
    // one way between: a root between them is kept between a time above the altitude and one
    // below, Newton's steps taken while they stay inside and halving the span where not.
    double above = transit_ / 24.0;
    double below = TurnOf(afterTransit);
    if (AltitudeSineAt(above).sin < altitude.sin || AltitudeSineAt(below).sin > altitude.sin)
        return std::nullopt;
    double m = guess;
    for (int i = 0; i < 100; ++i) {
        if (!(m > std::fmin(above, below) && m < std::fmax(above, below)))
            m = 0.5 * (above + below);
        const SineAndRate at = AltitudeSineAt(m);
        const double excess = at.sin - altitude.sin;
        (excess > 0.0 ? above : below) = m;
        const double next = at.rate != 0.0 ? m - excess / at.rate : 0.5 * (above + below);
        const bool inside = next > std::fmin(above, below) && next < std::fmax(above, below);
        const double stepped = inside ? next : 0.5 * (above + below);
        if (std::fabs(stepped - m) * 86400.0 < 1e-4) return stepped * 24.0;
        m = stepped;
    }
    return m * 24.0;
}

std::optional<double> SolarDay::AfternoonShadowTime(double shadowFactor) const noexcept {
    // The day's declination at 0h UT stands for the noon's, as the published tables take it.
    const double zenithAtNoon = std::fabs(latitude_ - today_.declination);
    if (zenithAtNoon >= 90.0) return std::nullopt;  // the sun stays down at noon
    const double noonShadow = std::tan(zenithAtNoon * Radians);
    const double shadow = shadowFactor + noonShadow;
    const double hypotenuse = std::sqrt(1.0 + shadow * shadow);
    return TimeAtAltitude({Degrees(std::atan(1.0 / shadow)), 1.0 / hypotenuse, shadow / hypotenuse},
                          true);
}

}  // namespace world
