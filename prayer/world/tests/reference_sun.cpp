// A second computation of the prayer times for the tests.
#include "prayer/world/tests/reference_sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace world::reference {
namespace {

constexpr double Rad = std::numbers::pi / 180.0;
constexpr double UnixEpochJd = 2440587.5;  // 1970-01-01 00:00 UTC

struct Sun {
    double declination, rightAscension, siderealTime;  // degrees
};

// The apparent sun and Greenwich's apparent sidereal time at an instant, from the
// low-precision solar series with the principal terms of nutation; UT stands for TT.
Sun SunAt(double jd) {
    const double d = jd - 2451545.0;
    const double T = d / 36525.0;
    const double L0 = 280.46646 + 36000.76983 * T + 0.0003032 * T * T;
    const double M = (357.52911 + 35999.05029 * T - 0.0001537 * T * T) * Rad;
    const double C = (1.914602 - 0.004817 * T - 0.000014 * T * T) * std::sin(M) +
                     (0.019993 - 0.000101 * T) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
    const double omega = (125.04 - 1934.136 * T) * Rad;
    const double lambda = (L0 + C - 0.00569 - 0.00478 * std::sin(omega)) * Rad;
    const double eps0 =
        23.0 + 26.0 / 60 + (21.448 - 46.8150 * T - 0.00059 * T * T + 0.001813 * T * T * T) / 3600;
    const double eps = (eps0 + 0.00256 * std::cos(omega)) * Rad;
    const double node = (125.04452 - 1934.136261 * T) * Rad;
    const double sunLongitude = (280.4665 + 36000.7698 * T) * Rad;
    const double moonLongitude = (218.3165 + 481267.8813 * T) * Rad;
    const double dPsi = (-17.20 * std::sin(node) - 1.32 * std::sin(2 * sunLongitude) -
                         0.23 * std::sin(2 * moonLongitude) + 0.21 * std::sin(2 * node)) /
                        3600;
    const double dEps = (9.20 * std::cos(node) + 0.57 * std::cos(2 * sunLongitude) +
                         0.10 * std::cos(2 * moonLongitude) - 0.09 * std::cos(2 * node)) /
                        3600;
    const double theta0 =
        280.46061837 + 360.98564736629 * d + 0.000387933 * T * T - T * T * T / 38710000.0;
    return {std::asin(std::sin(eps) * std::sin(lambda)) / Rad,
            std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda)) / Rad,
            theta0 + dPsi * std::cos((eps0 + dEps) * Rad)};
}

double HourAngle(double lon, const Sun& sun) {
    return std::remainder(sun.siderealTime + lon - sun.rightAscension, 360.0);
}

double Altitude(double lat, double lon, double jd) {
    const Sun sun = SunAt(jd);
    return std::asin(std::sin(lat * Rad) * std::sin(sun.declination * Rad) +
                     std::cos(lat * Rad) * std::cos(sun.declination * Rad) *
                         std::cos(HourAngle(lon, sun) * Rad)) /
           Rad;
}

// The sun's meridian passage nearest `jd`.
double TransitNear(double lon, double jd) {
    for (int i = 0; i < 8; ++i)
        jd -= HourAngle(lon, SunAt(jd)) / 360.98564736629;
    return jd;
}

// When the sun stands at `altitude` before or after `transit`, searched outward for half a
// day; nothing when it stays above or below.
std::optional<double> Crossing(double lat, double lon, double transit, double altitude,
                               bool after) {
    if (Altitude(lat, lon, transit) < altitude) return std::nullopt;
    const double step = (after ? 1 : -1) * 2.0 / 1440;
    double near = transit;
    for (int i = 0; i < 360; ++i) {
        double far = near + step;
        if (Altitude(lat, lon, far) < altitude) {
            for (int k = 0; k < 60; ++k) {
                const double middle = (near + far) / 2;
                (Altitude(lat, lon, middle) < altitude ? far : near) = middle;
            }
            return near;
        }
        near = far;
    }
    return std::nullopt;
}

double NightShare(HighLatitudeRule rule, double angle) {
    switch (rule) {
        case HighLatitudeRule::MiddleOfTheNight:
            return 0.5;
        case HighLatitudeRule::SeventhOfTheNight:
            return 1.0 / 7;
        case HighLatitudeRule::TwilightAngle:
            return angle / 60;
    }
    return 0.5;
}

}  // namespace

double SeasonalTwilight(double lat, vancal::GregorianDate date, const double (&k)[4]) {
    const vancal::DayNumber day = vancal::ToDayNumber(date);
    const auto solsticeOf = [lat](int year) {
        return vancal::ToDayNumber(
            {static_cast<std::int16_t>(year), lat >= 0 ? std::int16_t{12} : std::int16_t{6}, 21});
    };
    vancal::DayNumber solstice = solsticeOf(date.year);
    if (day < solstice) solstice = solsticeOf(date.year - 1);
    const int n = day - solstice;
    const double l = std::fabs(lat) / 55, a = 75 + k[0] * l, b = 75 + k[1] * l, c = 75 + k[2] * l,
                 e = 75 + k[3] * l;
    if (n < 91) return a + (b - a) * n / 91;
    if (n < 137) return b + (c - b) * (n - 91) / 46;
    if (n < 183) return c + (e - c) * (n - 137) / 46;
    if (n < 229) return e + (c - e) * (n - 183) / 46;
    if (n < 275) return c + (b - c) * (n - 229) / 46;
    return b + (a - b) * (n - 275) / 91;
}

std::array<std::optional<double>, TimeCount> Times(const Request& r) {
    const double lat = r.latitude, lon = r.longitude;
    const Figures& f = r.figures;
    const double localNoon =
        static_cast<double>(vancal::ToDayNumber(r.date)) - r.utcOffsetMinutes / 1440.0;
    const double transit = TransitNear(lon, localNoon);
    const double horizon = -f.horizon - (f.horizonDip ? HorizonDip(r.elevation) : 0);
    std::array<std::optional<double>, TimeCount> jd;
    jd[Fajr] = Crossing(lat, lon, transit, -f.fajrAngle, false);
    jd[Sunrise] = Crossing(lat, lon, transit, horizon, false);
    jd[Dhuhr] = transit;
    // The noon shadow from the declination at the 0h UT before the transit, as the methods'
    // tables take it.
    const double zeroHour = std::floor(transit + 0.5) - 0.5;
    const double zenith = std::fabs(lat - SunAt(zeroHour).declination);
    if (zenith < 90) {
        const double factor = r.madhab == Madhab::Hanafi ? 2 : 1;
        jd[Asr] = Crossing(lat, lon, transit,
                           std::atan(1 / (factor + std::tan(zenith * Rad))) / Rad, true);
    }
    const std::optional<double> sunset = Crossing(lat, lon, transit, horizon, true);
    jd[Maghrib] = sunset;
    if (f.maghribAngle > 0) jd[Maghrib] = Crossing(lat, lon, transit, -f.maghribAngle, true);
    if (f.ishaInterval > 0) {
        if (sunset) jd[Isha] = *sunset + (f.ishaInterval + r.ramadanMinutes) / 1440.0;
    } else {
        jd[Isha] = Crossing(lat, lon, transit, -f.ishaAngle, true);
    }

    // The night from sunset to the next sunrise bounds the twilights; the Committee's own
    // least twilights below 55°, a seventh of the night from there on.
    const std::optional<double> nextSunrise =
        Crossing(lat, lon, TransitNear(lon, transit + 1), horizon, false);
    if (jd[Sunrise] && sunset && nextSunrise) {
        const double night = *nextSunrise - *sunset;
        double earliestFajr, latestIsha;
        if (f.method == Method::MoonsightingCommittee) {
            constexpr double FajrK[4] = {28.65, 19.44, 32.74, 48.10};
            constexpr double IshaK[4] = {25.60, 2.05, -9.21, 6.14};
            const vancal::GregorianDate sunDate =
                vancal::FromDayNumber(static_cast<vancal::DayNumber>(std::lround(zeroHour + 0.5)));
            earliestFajr = *jd[Sunrise] - SeasonalTwilight(lat, sunDate, FajrK) / 1440;
            latestIsha = *sunset + SeasonalTwilight(lat, sunDate, IshaK) / 1440;
            if (lat >= 55) {
                jd[Fajr] = *jd[Sunrise] - night / 7;
                if (f.ishaInterval == 0) jd[Isha] = *sunset + night / 7;
            }
        } else {
            earliestFajr = *jd[Sunrise] - NightShare(r.rule, f.fajrAngle) * night;
            latestIsha = *sunset + NightShare(r.rule, f.ishaAngle) * night;
        }
        jd[Fajr] = std::max(jd[Fajr].value_or(earliestFajr), earliestFajr);
        if (f.ishaInterval == 0) jd[Isha] = std::min(jd[Isha].value_or(latestIsha), latestIsha);
    }

    std::array<std::optional<double>, TimeCount> seconds;
    for (int i = 0; i < TimeCount; ++i) {
        if (jd[i]) seconds[i] = (*jd[i] - UnixEpochJd) * 86400 + 60.0 * f.adjust[i];
    }
    return seconds;
}

double HorizonDip(double metres) {
    // The almanacs' dip of the sea horizon, refraction included: 0.0347° a root metre.
    return 0.0347 * std::sqrt(metres);
}

std::int64_t PublishedMinute(double unixSeconds, bool roundUp) {
    const double minutes = std::floor(unixSeconds) / 60;
    return static_cast<std::int64_t>(roundUp ? std::floor(minutes) + 1 : std::floor(minutes + 0.5));
}

}  // namespace world::reference
