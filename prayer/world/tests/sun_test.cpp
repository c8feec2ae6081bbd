// The sun's daily events to the second, against the second computation's bisection on the
// altitude itself, where the published minute turns on a few seconds: Asr, whose altitude
// stands 20° to 50° up, and the twilights at 18° down.
#include "prayer/world/sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "prayer/world/tests/reference_sun.h"

namespace world {
namespace {

using vancal::UnixEpochDay;

// The two computations' own difference on these events, well under a second.
constexpr double AgreementSeconds = 0.5;

TEST(Sun, AsrAndTheTwilightsAgreeWithTheSecondComputationToTheSecond) {
    struct Place {
        const char* name;
        double lat, lon;
    };
    // Places whose clock keeps their sun's day (the zone within a few hours of the
    // longitude), so that the sun's day is the date.
    const Place places[] = {{"Mecca", 21.4225, 39.8262},      {"London", 51.5074, -0.1278},
                            {"New York", 40.7128, -74.0060},  {"Jakarta", -6.2088, 106.8456},
                            {"Cape Town", -33.9249, 18.4241}, {"Stockholm", 59.3293, 18.0686}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const int offsetMinutes = static_cast<int>(std::lround(place.lon / 15)) * 60;
        for (int week = 0; week < 53; ++week) {
            const vancal::DayNumber day = vancal::ToDayNumber({2024, 1, 1}) + 7 * week;
            const vancal::GregorianDate date = vancal::FromDayNumber(day);
            SCOPED_TRACE(std::to_string(date.month) + "-" + std::to_string(date.day));
            const SolarDay sun(day, place.lat, place.lon);
            const double dayStart = static_cast<double>(day - UnixEpochDay) * 86400;
            for (const Madhab madhab : {Madhab::Shafi, Madhab::Hanafi}) {
                const auto second = reference::Times(
                    {reference::Karachi, place.lat, place.lon, date, offsetMinutes, madhab});
                const std::optional<double> asr =
                    sun.AfternoonShadowTime(madhab == Madhab::Hanafi ? 2.0 : 1.0);
                ASSERT_TRUE(asr && second[Asr]);
                EXPECT_NEAR(dayStart + *asr * 3600, *second[Asr], AgreementSeconds)
                    << (madhab == Madhab::Hanafi ? "Hanafi" : "Shafi'i");
            }
            // North of 48° the summer nights do not reach 18°: the night bounds Fajr and
            // Isha there, and twilight_turn_test.cpp checks them.
            if (std::fabs(place.lat) > 48) continue;
            const auto second =
                reference::Times({reference::Karachi, place.lat, place.lon, date, offsetMinutes});
            const std::optional<double> fajr = sun.TimeAtAltitude(-18.0, false);
            const std::optional<double> isha = sun.TimeAtAltitude(-18.0, true);
            ASSERT_TRUE(fajr && isha && second[Fajr] && second[Isha]);
            EXPECT_NEAR(dayStart + *fajr * 3600, *second[Fajr], AgreementSeconds) << "Fajr";
            EXPECT_NEAR(dayStart + *isha * 3600, *second[Isha], AgreementSeconds) << "Isha";
        }
    }
}

}  // namespace
}  // namespace world
