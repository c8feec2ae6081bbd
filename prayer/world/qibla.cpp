// The direction of prayer and the sun's moments in it.
#include "prayer/world/qibla.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "prayer/world/sun.h"

namespace world {
namespace {

constexpr double Radians = std::numbers::pi / 180.0;
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

// Closer than this to the Kaaba or to the point opposite it, a bearing means nothing: the
// Kaaba is some twelve metres across, and coordinates are rarely better than a few metres.
constexpr double NearKm = 0.02;

// An angle in [0, 360), 360 itself (from a tiny negative angle) included in 0.
double Unwind(double degrees) {
    const double unwound = degrees - 360.0 * std::floor(degrees * (1.0 / 360.0));
    return unwound >= 360.0 ? 0.0 : unwound;
}

// An angle in [-180, 180).
double Centred(double degrees) {
    return Unwind(degrees + 180.0) - 180.0;
}

// The Julian day of an instant: 1970-01-01 00:00 UTC is JD 2440587.5. UT stands for the
// sun model's dynamical time; their minute apart moves the sun by a small fraction of a
// degree in azimuth.
double JulianDayOf(std::int64_t utcSeconds) {
    return 2440587.5 + static_cast<double>(utcSeconds) / 86400.0;
}

// The sun up, as sunrise and sunset take it: its centre 50' below the horizon, refraction and
// its semidiameter.
constexpr double SunUpAltitude = -50.0 / 60.0;

// Samples ten minutes apart, closer where the azimuth swings by more than this between two:
// near the zenith it turns by half a circle within minutes.
constexpr std::int64_t SampleSeconds = 600;
constexpr double MostSwingDegrees = 20.0;

struct Sample {
    std::int64_t utc;
    SunDirection sun;
};

Sample SampleAt(const Place& place, std::int64_t utc) {
    return {utc, SunDirectionAt(place, utc)};
}

// Finds the moments between two samples at which the azimuth passes `bearing` (Towards) or
// its opposite (Behind), the interval made smaller until the azimuth turns little within it.
class MomentFinder {
  public:
    MomentFinder(const Place& place, double bearing, std::int64_t untilUtc,
                 std::vector<QiblaSunMoment>& moments)
        : place_(place), bearing_(bearing), untilUtc_(untilUtc), moments_(moments) {}

    void Scan(const Sample& a, const Sample& b) {
        const double swing = std::fabs(Centred(b.sun.azimuth - a.sun.azimuth));
        if (swing > MostSwingDegrees) {
            // A jump that stays within one second is the sun passing the zenith itself, where
            // it stands in every direction at once: no moment of one.
            if (b.utc - a.utc <= 1) return;
            const Sample middle = SampleAt(place_, a.utc + (b.utc - a.utc) / 2);
            Scan(a, middle);
            Scan(middle, b);
            return;
        }
        Crossing(a, b, bearing_, SunInQibla::Towards);
        Crossing(a, b, bearing_ + 180.0, SunInQibla::Behind);
    }

  private:
    // How far the azimuth is past `target`, in [-180, 180).
    static double Past(const Sample& sample, double target) {
        return Centred(sample.sun.azimuth - target);
    }

    void Crossing(Sample a, Sample b, double target, SunInQibla kind) {
        if ((Past(a, target) < 0) == (Past(b, target) < 0)) return;
        // A change of sign across the half circle is the other target's crossing.
        if (std::fabs(Past(b, target) - Past(a, target)) > 90.0) return;
        while (b.utc - a.utc > 1) {
            const Sample middle = SampleAt(place_, a.utc + (b.utc - a.utc) / 2);
            ((Past(middle, target) < 0) == (Past(a, target) < 0) ? a : b) = middle;
        }
        // The second nearer the azimuth, as the time of the moment.
        const Sample& moment = std::fabs(Past(a, target)) <= std::fabs(Past(b, target)) ? a : b;
        if (moment.utc >= untilUtc_ || moment.sun.altitude <= SunUpAltitude) return;
        moments_.push_back({moment.utc, kind});
    }

    const Place& place_;
    double bearing_;
    std::int64_t untilUtc_;
    std::vector<QiblaSunMoment>& moments_;
};

}  // namespace

Qibla QiblaFrom(const Place& place) noexcept {
    const double latitude = place.latitude * Radians;
    const double kaabaLatitude = Kaaba.latitude * Radians;
    const double longitudes = (Kaaba.longitude - place.longitude) * Radians;
    const double sinLatitude = std::sin(latitude), cosLatitude = std::cos(latitude);
    const double sinKaaba = std::sin(kaabaLatitude), cosKaaba = std::cos(kaabaLatitude);
    // The Kaaba's direction in the plane of the horizon: east and north, then up. The
    // angle between the two places is taken from all three, by the arc tangent, which
    // keeps its precision near both the place itself and the point opposite.
    const double east = std::sin(longitudes) * cosKaaba;
    const double north = cosLatitude * sinKaaba - sinLatitude * cosKaaba * std::cos(longitudes);
    const double up = sinLatitude * sinKaaba + cosLatitude * cosKaaba * std::cos(longitudes);
    const double angle = std::atan2(std::hypot(east, north), up);  // [0, pi]
    const double distanceKm = angle * EarthRadiusKm;
    if (distanceKm < NearKm) return {QiblaWay::AtTheKaaba, 0.0, distanceKm};
    if ((std::numbers::pi - angle) * EarthRadiusKm < NearKm)
        return {QiblaWay::EveryWay, 0.0, distanceKm};
    return {QiblaWay::Towards, Unwind(std::atan2(east, north) * DegreesPerRadian), distanceKm};
}

SunDirection SunDirectionAt(const Place& place, std::int64_t utcSeconds) noexcept {
    const double julianDay = JulianDayOf(utcSeconds);
    const SolarPlace sun = SolarPlaceAt(julianDay);
    const double hourAngle =
        (SiderealTimeAt(julianDay) + place.longitude - sun.rightAscension) * Radians;
    const double latitude = place.latitude * Radians;
    const double sinLatitude = std::sin(latitude), cosLatitude = std::cos(latitude);
    const double cosHour = std::cos(hourAngle);
    const double azimuth =
        std::atan2(-sun.cosDeclination * std::sin(hourAngle),
                   cosLatitude * sun.sinDeclination - sinLatitude * sun.cosDeclination * cosHour);
    const double sinAltitude =
        sinLatitude * sun.sinDeclination + cosLatitude * sun.cosDeclination * cosHour;
    return {Unwind(azimuth * DegreesPerRadian),
            std::asin(std::clamp(sinAltitude, -1.0, 1.0)) * DegreesPerRadian};
}

std::vector<QiblaSunMoment> QiblaSunMoments(const Place& place, double bearing,
                                            std::int64_t fromUtc, std::int64_t untilUtc) {
    std::vector<QiblaSunMoment> moments;
    MomentFinder finder(place, bearing, untilUtc, moments);
    Sample previous = SampleAt(place, fromUtc);
    while (previous.utc < untilUtc) {
        const Sample next = SampleAt(place, std::min(previous.utc + SampleSeconds, untilUtc));
        finder.Scan(previous, next);
        previous = next;
    }
    // Each interval gives its Towards before its Behind.
    std::sort(moments.begin(), moments.end(), [](const QiblaSunMoment& a, const QiblaSunMoment& b) {
        return a.utcSeconds < b.utcSeconds;
    });
    return moments;
}

DaySpan LocalDaySpan(const Zone& zone, vancal::GregorianDate date) noexcept {
    constexpr std::int64_t SecondsPerDay = 86400;
    // The instant of a local midnight, from a first guess of its offset, so a midnight just
    // after a change of the clock takes the new offset.
    auto utcOf = [&zone](std::int64_t local) {
        return local - zone.OffsetAt(local - zone.OffsetAt(local));
    };
    const std::int64_t midnight =
        (std::int64_t{vancal::ToDayNumber(date)} - vancal::UnixEpochDay) * SecondsPerDay;
    return {utcOf(midnight), utcOf(midnight + SecondsPerDay)};
}

}  // namespace world
