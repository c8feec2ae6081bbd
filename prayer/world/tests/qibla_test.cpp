// The Qibla's bearing and distance, the sun's direction and its moments in the Qibla.
#include "prayer/world/qibla.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "prayer/world/sun.h"

namespace world {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Radians = Pi / 180.0;

// The angle from `a` to `b` the short way round, in degrees.
double AngleBetween(double a, double b) {
    return std::fabs(std::remainder(b - a, 360.0));
}

// The second way of working out a bearing and a distance: with vectors in space rather than
// spherical trigonometry. The Kaaba's direction is its position less its part along the
// place's vertical, read on the place's east and north unit vectors; the angle between the
// places is that of their vectors' cross and dot products.
struct Vector {
    double x, y, z;
};
Vector UnitVector(const Place& place) {
    const double latitude = place.latitude * Radians, longitude = place.longitude * Radians;
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
            std::sin(latitude)};
}
double Dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector Cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vector& a) {
    return std::sqrt(Dot(a, a));
}

struct VectorCourse {
    double bearing;  // degrees from north, [0, 360)
    double angle;    // radians between the two places
};
VectorCourse VectorCourseTo(const Place& from, const Place& to) {
    const Vector p = UnitVector(from), k = UnitVector(to);
    const double longitude = from.longitude * Radians, latitude = from.latitude * Radians;
    const Vector east{-std::sin(longitude), std::cos(longitude), 0};
    const Vector north{-std::sin(latitude) * std::cos(longitude),
                       -std::sin(latitude) * std::sin(longitude), std::cos(latitude)};
    const double along = Dot(k, p);
    const Vector tangent{k.x - along * p.x, k.y - along * p.y, k.z - along * p.z};
    const double bearing = std::atan2(Dot(tangent, east), Dot(tangent, north)) / Radians;
    return {bearing < 0 ? bearing + 360 : bearing, std::atan2(Length(Cross(p, k)), along)};
}

// Published bearings, degrees from true north, for the coordinates given with them. The
// adhan prayer-time libraries' test suites (the same figures in their Java, JavaScript,
// Swift and C# editions) give the first thirteen; pyIslam's tests give Jakarta's as
// 295° 8' 39". The thirteenth is the point the suites call Cape Town with its latitude
// signed north, which lies in the Mediterranean off Tunisia: its figure is for that point.
struct PublishedBearing {
    const char* city;
    Place place;
    double bearing;
};
// clang-format off
constexpr PublishedBearing Published[] = {
    {"Washington DC",   {38.9072, -77.0369},       56.560},
    {"New York",        {40.7128, -74.0059},       58.481},
    {"San Francisco",   {37.7749, -122.4194},      18.843},
    {"Anchorage",       {61.2181, -149.9003},      350.883},
    {"Sydney",          {-33.8688, 151.2093},      277.499},
    {"Auckland",        {-36.8485, 174.7633},      261.197},
    {"London",          {51.5074, -0.1278},        118.987},
    {"Paris",           {48.8566, 2.3522},         119.163},
    {"Oslo",            {59.9139, 10.7522},        139.027},
    {"Islamabad",       {33.7294, 73.0931},        255.882},
    {"Tokyo",           {35.6895, 139.6917},       293.021},
    {"Cairo",           {30.0444, 31.2357},        136.137},
    {"off Tunisia",     {33.9249, 18.4241},        118.004},
    {"Jakarta",         {-6.18233995, 106.84287154}, 295.0 + 8.0 / 60 + 39.0 / 3600},
};
// clang-format on

TEST(QiblaTest, AgreesWithPublishedBearings) {
    for (const PublishedBearing& row : Published) {
        SCOPED_TRACE(row.city);
        const Qibla qibla = QiblaFrom(row.place);
        ASSERT_EQ(qibla.way, QiblaWay::Towards);
        EXPECT_LT(AngleBetween(qibla.bearing, row.bearing), 0.01) << qibla.bearing;
    }
}

// Places spread evenly over the sphere, and more within fifty kilometres of the point
// opposite the Kaaba, where the bearing turns fastest with the place.
TEST(QiblaTest, AgreesWithTheVectorFormEverywhere) {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const Place opposite{-Kaaba.latitude, Kaaba.longitude - 180.0};
    for (int i = 0; i < 11000; ++i) {
        Place place;
        if (i < 10000) {
            place = {std::asin(unit(random)) / Radians, 180.0 * unit(random)};
        } else {
            place = {opposite.latitude + 0.45 * unit(random),
                     opposite.longitude + 0.45 * unit(random)};
        }
        SCOPED_TRACE(std::to_string(place.latitude) + "," + std::to_string(place.longitude));
        const Qibla qibla = QiblaFrom(place);
        const VectorCourse reference = VectorCourseTo(place, Kaaba);
        EXPECT_NEAR(qibla.distanceKm, reference.angle * EarthRadiusKm, 1e-6);
        if (qibla.way != QiblaWay::Towards) continue;
        ASSERT_GE(qibla.bearing, 0.0);
        ASSERT_LT(qibla.bearing, 360.0);
        EXPECT_LT(AngleBetween(qibla.bearing, reference.bearing), 1e-6) << qibla.bearing;
    }
}

TEST(QiblaTest, HasNoBearingAtTheKaabaOrOppositeIt) {
    struct Case {
        const char* where;
        Place place;
        QiblaWay way;
        double bearing;  // when Towards
    };
    // A hundredth of a second of arc is about 31 centimetres.
    constexpr double Metre = 1.0 / 111195.0;
    // clang-format off
    const Case cases[] = {
        {"the Kaaba",                 Kaaba,                                        QiblaWay::AtTheKaaba, 0},
        {"10 m north of it",          {Kaaba.latitude + 10 * Metre, Kaaba.longitude}, QiblaWay::AtTheKaaba, 0},
        {"100 m north of it",         {Kaaba.latitude + 100 * Metre, Kaaba.longitude}, QiblaWay::Towards, 180},
        {"100 m south of it",         {Kaaba.latitude - 100 * Metre, Kaaba.longitude}, QiblaWay::Towards, 0},
        {"the point opposite",        {-Kaaba.latitude, Kaaba.longitude - 180},     QiblaWay::EveryWay, 0},
        {"10 m north of that",        {-Kaaba.latitude + 10 * Metre, Kaaba.longitude - 180},
                                                                                    QiblaWay::EveryWay, 0},
        {"100 m north of that",       {-Kaaba.latitude + 100 * Metre, Kaaba.longitude - 180},
                                                                                    QiblaWay::Towards, 0},
        {"100 m south of that",       {-Kaaba.latitude - 100 * Metre, Kaaba.longitude - 180},
                                                                                    QiblaWay::Towards, 180},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.where);
        const Qibla qibla = QiblaFrom(row.place);
        EXPECT_EQ(qibla.way, row.way);
        if (row.way == QiblaWay::Towards) {
            EXPECT_LT(AngleBetween(qibla.bearing, row.bearing), 1e-6) << qibla.bearing;
        }
        if (row.way == QiblaWay::EveryWay) {
            EXPECT_NEAR(qibla.distanceKm, Pi * EarthRadiusKm, 0.02);
        }
    }
}

// 2025-01-01 00:00 UTC, and a day.
constexpr std::int64_t Year2025 = 1735689600;
constexpr std::int64_t Day = 86400;
constexpr std::int64_t Hour = 3600;
constexpr std::int64_t Minute = 60;

// The sun seen from a place is the bearing to the point it stands over, and its altitude is
// the right angle less the distance to that point.
TEST(SunDirectionTest, PointsToThePointTheSunStandsOver) {
    std::mt19937_64 random(6);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<std::int64_t> instant(0, Day * 365 * 30);
    for (int i = 0; i < 2000; ++i) {
        const Place place{std::asin(unit(random)) / Radians, 180.0 * unit(random)};
        const std::int64_t utc = Year2025 - Day * 365 * 15 + instant(random);
        const double julianDay = 2440587.5 + static_cast<double>(utc) / Day;
        const SolarPlace sun = SolarPlaceAt(julianDay);
        const Place below{sun.declination,
                          std::remainder(sun.rightAscension - SiderealTimeAt(julianDay), 360.0)};
        SCOPED_TRACE(std::to_string(place.latitude) + "," + std::to_string(place.longitude) +
                     " at " + std::to_string(utc));
        const SunDirection seen = SunDirectionAt(place, utc);
        const VectorCourse reference = VectorCourseTo(place, below);
        EXPECT_LT(AngleBetween(seen.azimuth, reference.bearing), 1e-6);
        EXPECT_NEAR(seen.altitude, 90.0 - reference.angle / Radians, 1e-6);
    }
}

// Every moment found has the sun at the bearing or opposite it, and a scan ten seconds at a
// time finds no other: a crossing while the sun is up, between two of its steps.
TEST(QiblaSunMomentsTest, FindsEveryMomentAndNoOther) {
    struct Case {
        const char* where;
        Place place;
        std::int64_t from;  // a day's 0h UT
        std::size_t count;
    };
    // clang-format off
    const Case cases[] = {
        {"London, June",      {51.5074, -0.1278},    Year2025 + 171 * Day, 2},
        // In December the sun rises south of east, past the bearing of 119°, and sets north
        // of nothing: it never stands in the Qibla or opposite it.
        {"London, December",  {51.5074, -0.1278},    Year2025 + 354 * Day, 0},
        {"Jakarta, May",      {-6.2088, 106.8456},   Year2025 + 147 * Day - 7 * Hour, 1},
        // The sun passes a degree from the zenith, its azimuth swinging within minutes.
        {"Jeddah, July",      {21.5433, 39.1728},    Year2025 + 196 * Day - 3 * Hour, 2},
        {"Sydney, March",     {-33.8688, 151.2093},  Year2025 + 79 * Day - 11 * Hour, 1},
        {"Tromsø, polar night", {69.6492, 18.9553},  Year2025 + 354 * Day - Hour, 0},
        {"New York, June",    {40.7128, -74.0059},   Year2025 + 171 * Day + 4 * Hour, 2},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.where);
        const Qibla qibla = QiblaFrom(row.place);
        const std::vector<QiblaSunMoment> moments =
            QiblaSunMoments(row.place, qibla.bearing, row.from, row.from + Day);
        EXPECT_EQ(moments.size(), row.count);
        for (const QiblaSunMoment& moment : moments) {
            const SunDirection sun = SunDirectionAt(row.place, moment.utcSeconds);
            const double target =
                qibla.bearing + (moment.kind == SunInQibla::Towards ? 0.0 : 180.0);
            EXPECT_LT(AngleBetween(sun.azimuth, target), 0.05) << moment.utcSeconds;
            EXPECT_GT(sun.altitude, -50.0 / 60.0);
        }
        std::size_t scanned = 0;
        SunDirection before = SunDirectionAt(row.place, row.from);
        for (std::int64_t t = row.from + 10; t <= row.from + Day; t += 10) {
            const SunDirection now = SunDirectionAt(row.place, t);
            const double was = std::sin((before.azimuth - qibla.bearing) * Radians);
            const double is = std::sin((now.azimuth - qibla.bearing) * Radians);
            if ((was < 0) != (is < 0) && now.altitude > -50.0 / 60.0 &&
                AngleBetween(before.azimuth, now.azimuth) < 90)
                ++scanned;
            before = now;
        }
        EXPECT_EQ(scanned, moments.size());
    }
}

// On 28 May and 16 July the sun passes over the Kaaba at 09:18 and 09:27 UTC, and wherever
// it is up then it stands in the Qibla.
TEST(QiblaSunMomentsTest, MeetsTheDaysTheSunPassesOverTheKaaba) {
    struct Case {
        const char* where;
        Place place;
        std::int64_t over;  // when the sun stands over the Kaaba
    };
    constexpr std::int64_t May28 = Year2025 + 147 * Day + 9 * Hour + 18 * Minute;
    constexpr std::int64_t July16 = Year2025 + 196 * Day + 9 * Hour + 27 * Minute;
    // clang-format off
    const Case cases[] = {
        {"London",  {51.5074, -0.1278},   May28},
        {"Cairo",   {30.0444, 31.2357},   May28},
        {"Jakarta", {-6.2088, 106.8456},  May28},
        {"Paris",   {48.8566, 2.3522},    July16},
        {"Karachi", {24.8607, 67.0011},   July16},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.where);
        const Qibla qibla = QiblaFrom(row.place);
        const std::vector<QiblaSunMoment> moments =
            QiblaSunMoments(row.place, qibla.bearing, row.over - 6 * Hour, row.over + 6 * Hour);
        bool met = false;
        for (const QiblaSunMoment& moment : moments) {
            if (moment.kind == SunInQibla::Towards &&
                std::llabs(moment.utcSeconds - row.over) <= 3 * Minute)
                met = true;
        }
        EXPECT_TRUE(met);
    }
}

TEST(LocalDaySpanTest, FollowsTheWallClock) {
    struct Case {
        const char* zone;
        vancal::GregorianDate date;
        std::int64_t from, hours;
    };
    // clang-format off
    const Case cases[] = {
        {"Asia/Riyadh",   {2025, 6, 1},   Year2025 + 151 * Day - 3 * Hour, 24},
        {"Europe/London", {2025, 3, 30},  Year2025 + 88 * Day,             23},
        {"Europe/London", {2025, 10, 26}, Year2025 + 298 * Day - Hour,     25},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.zone) + " " + std::to_string(row.date.month));
        const std::optional<Zone> zone = Zone::Named(row.zone);
        ASSERT_TRUE(zone);
        const DaySpan span = LocalDaySpan(*zone, row.date);
        EXPECT_EQ(span.fromUtc, row.from);
        EXPECT_EQ(span.untilUtc - span.fromUtc, row.hours * 3600);
    }
}

}  // namespace
}  // namespace world
