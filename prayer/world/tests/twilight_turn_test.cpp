// Fajr and Isha on the summer nights when the sun only just sinks to a method's angle, and
// on the nights either side of those it stops reaching it: the angle's time lies near the
// night's lowest point, where the sun's altitude hardly moves and the middle of the night
// lets it stand. Each day's minute is the one the second computation of the sun gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "prayer/world/tests/reference_sun.h"
#include "prayer/world/world_times.h"

namespace world {
namespace {

using vancal::UnixEpochDay;

// The two computations differ by a fraction of a second; an instant this near the minute's
// edge may round either way.
constexpr double EdgeSeconds = 1.0;

struct Span {
    const char* label;
    reference::Figures figures;
    double lat, lon;
    const char* zone;
    vancal::GregorianDate first;
    int days;
};

// clang-format off
const Span Spans[] = {
    // The sun stops reaching 17° below at London on the night of 27 May and reaches it again
    // from that of 14 July; 18° from 20 July. 15° it reaches all summer, by a few hundredths
    // of a degree in late June.
    {"London, 17°, stops", reference::MuslimWorldLeague, 51.5074, -0.1278, "Europe/London", {2024, 5, 22}, 10},
    {"London, 17°, again", reference::MuslimWorldLeague, 51.5074, -0.1278, "Europe/London", {2024, 7, 9}, 10},
    {"London, 18°, again", reference::Karachi, 51.5074, -0.1278, "Europe/London", {2024, 7, 15}, 10},
    {"London, 15° in June and July", reference::NorthAmerica, 51.5074, -0.1278, "Europe/London", {2024, 6, 1}, 61},
    // Edinburgh: 17° again from 4 August, 18° from 8 August; 15° stops on 15 May and is
    // reached again from 27 July.
    {"Edinburgh, 17° and 18°, again", reference::MuslimWorldLeague, 55.9533, -3.1883, "Europe/London", {2024, 7, 30}, 12},
    {"Edinburgh, 15°, stops", reference::NorthAmerica, 55.9533, -3.1883, "Europe/London", {2024, 5, 10}, 8},
    {"Edinburgh, 15°, again", reference::NorthAmerica, 55.9533, -3.1883, "Europe/London", {2024, 7, 23}, 9},
    // Stockholm: 17° again from 15 August, 18° from 19 August; 15° stops on 2 May and is
    // reached again from 9 August.
    {"Stockholm, 17° and 18°, again", reference::MuslimWorldLeague, 59.3293, 18.0686, "Europe/Stockholm", {2024, 8, 12}, 10},
    {"Stockholm, 15°, stops", reference::NorthAmerica, 59.3293, 18.0686, "Europe/Stockholm", {2024, 4, 28}, 8},
    {"Stockholm, 15°, again", reference::NorthAmerica, 59.3293, 18.0686, "Europe/Stockholm", {2024, 8, 6}, 8},
    // Oslo: 17.5° again from 19 August, 19.5° from 25 August; 15° not at all in June and
    // July, the middle of the night standing for it.
    {"Oslo, 17.5° and 19.5°, again", reference::Egyptian, 59.9139, 10.7522, "Europe/Oslo", {2024, 8, 16}, 12},
    {"Oslo, 15° in June and July", reference::NorthAmerica, 59.9139, 10.7522, "Europe/Oslo", {2024, 6, 1}, 61},
};
// clang-format on

TEST(TwilightTurn, FajrAndIshaNearTheNightsLowestPointAreTheSunsOwn) {
    for (const Span& span : Spans) {
        SCOPED_TRACE(span.label);
        const std::optional<Zone> zone = Zone::Named(span.zone);
        ASSERT_TRUE(zone);
        Settings settings;
        settings.method = span.figures.method;
        for (int d = 0; d < span.days; ++d) {
            const vancal::GregorianDate date =
                vancal::FromDayNumber(vancal::ToDayNumber(span.first) + d);
            SCOPED_TRACE(std::to_string(date.month) + "-" + std::to_string(date.day));
            const DayTimes ours = ComputeDayTimes({span.lat, span.lon}, *zone, date, settings);
            const std::int64_t localMidnight =
                (std::int64_t{vancal::ToDayNumber(date)} - UnixEpochDay) * 86400;
            const auto second = reference::Times({span.figures, span.lat, span.lon, date,
                                                  zone->OffsetAt(localMidnight + 43200) / 60});
            for (const TimeIndex time : {Fajr, Isha}) {
                SCOPED_TRACE(time == Fajr ? "Fajr" : "Isha");
                ASSERT_TRUE(second[time]);
                ASSERT_TRUE(ours.times[time].found);
                const std::int64_t minute = ours.times[time].utcMinute;
                const double past = *second[time] - 60.0 * static_cast<double>(minute);
                EXPECT_LE(reference::PublishedMinute(*second[time] - EdgeSeconds, false), minute)
                    << "the second computation's instant is " << past << " s past ours";
                EXPECT_GE(reference::PublishedMinute(*second[time] + EdgeSeconds, false), minute)
                    << "the second computation's instant is " << past << " s past ours";
            }
        }
    }
}

}  // namespace
}  // namespace world
