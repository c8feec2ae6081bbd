// Prayer times to the minute where a slip of a second or of a rule shows: a time on the half
// minute, a round-up method on the whole minute, a night bound that the mid-latitude
// shortcut must not skip, the Moonsighting Committee's seasonal bounds where they bind. Each
// row holds the minute and the instant a second computation of the sun gives, to the
// second, on the place's clock.
#include <gtest/gtest.h>

#include <cmath>

#include "prayer/world/tests/reference_sun.h"
#include "prayer/world/world_times.h"

namespace world {
namespace {

using reference::Figures;

using vancal::UnixEpochDay;

// The two computations of the sun agree within this on the rows' times (ours takes each
// event to its whole second before the night's bounds and the rounding): the seconds of a row
// may be that far from the instant ours rounds, and no farther.
constexpr double AgreementSeconds = 2.0;

struct Row {
    const char* label;
    Figures figures;
    double lat, lon;
    const char* zone;
    vancal::GregorianDate date;
    TimeIndex time;
    int minute;             // on the place's clock, minutes after its midnight
    double secondComputed;  // the second computation's instant, seconds after that midnight
    Madhab madhab = Madhab::Shafi;
    HighLatitudeRule rule = HighLatitudeRule::MiddleOfTheNight;
    int ramadanMinutes = 0;
};

constexpr int Hm(int hour, int minute) {
    return hour * 60 + minute;
}
constexpr double Hms(int hour, int minute, double second) {
    return hour * 3600 + minute * 60 + second;
}

// clang-format off
const Row Rows[] = {
    // Ours falls on 13:46:29 to the second, under a second short of the half minute: a step
    // to the shadow's altitude that leaves out the altitude's cosine lands a second later, on
    // the next minute.
    {"London, Asr just short of the half minute", reference::MuslimWorldLeague, 51.5074,
     -0.1278, "Europe/London", {2024, 1, 2}, Asr, Hm(13, 46), Hms(13, 46, 29.2)},
    // Ours falls on 19:13:00 and 13:19:00 (the transit and its minute): rounding up moves a
    // time on the whole minute to the next one.
    {"Singapore, Maghrib on the whole minute", reference::Singapore, 1.3521, 103.8198,
     "Asia/Singapore", {2024, 1, 9}, Maghrib, Hm(19, 14), Hms(19, 13, 0.8)},
    {"Singapore, Dhuhr on the whole minute", reference::Singapore, 1.3521, 103.8198,
     "Asia/Singapore", {2024, 2, 24}, Dhuhr, Hm(13, 20), Hms(13, 19, 0.8)},
    // The sun does not reach 18° below: Fajr is half the night before sunrise, the night
    // running to the next day's sunrise. Isha, by its angle, is clear of its bound, so only
    // half of the shortcut's test passes and the next sunrise must be worked out.
    {"London in July, the middle of the night", reference::MuslimWorldLeague, 51.5074, -0.1278,
     "Europe/London", {2024, 7, 20}, Fajr, Hm(1, 6), Hms(1, 5, 51.0)},
    // The Committee's seasonal least twilights bind where the angle's twilight is longer: in
    // January, and in late March after the curve's first bend (91 days from the solstice).
    {"London in January, the Committee's Fajr", reference::Moonsighting, 51.5074, -0.1278,
     "Europe/London", {2024, 1, 2}, Fajr, Hm(6, 25), Hms(6, 25, 25.3)},
    {"London in January, the Committee's Isha", reference::Moonsighting, 51.5074, -0.1278,
     "Europe/London", {2024, 1, 3}, Isha, Hm(17, 40), Hms(17, 39, 38.2)},
    {"London in late March, the Committee's Fajr", reference::Moonsighting, 51.5074, -0.1278,
     "Europe/London", {2024, 3, 23}, Fajr, Hm(4, 22), Hms(4, 21, 42.2)},
    {"London in late March, the Committee's Isha on the half minute", reference::Moonsighting,
     51.5074, -0.1278, "Europe/London", {2024, 3, 31}, Isha, Hm(20, 48), Hms(20, 47, 30.4)},
    // Two hours after sunset on the first day of Ramadan 1445.
    {"Makkah, Isha in Ramadan", reference::UmmAlQura, 21.4225, 39.8262, "Asia/Riyadh",
     {2024, 3, 11}, Isha, Hm(20, 29), Hms(20, 28, 50.6), Madhab::Shafi,
     HighLatitudeRule::MiddleOfTheNight, 30},
    {"Tehran, Maghrib at 4.5° below", reference::Tehran, 35.6892, 51.3890, "Asia/Tehran",
     {2025, 4, 2}, Maghrib, Hm(18, 45), Hms(18, 45, 13.9)},
    {"Dubai, sunrise three minutes early", reference::Dubai, 25.2048, 55.2708, "Asia/Dubai",
     {2024, 8, 5}, Sunrise, Hm(5, 45), Hms(5, 45, 13.0)},
    // Apia's noon on its date is the sun's noon of the UT day before.
    {"Apia, the Hanafi Asr across the date line", reference::MuslimWorldLeague, -13.8333,
     -171.75, "Pacific/Apia", {2024, 7, 1}, Asr, Hm(16, 34), Hms(16, 34, 20.0), Madhab::Hanafi},
};
// clang-format on

TEST(ExactMinutes, EachRowIsItsMinuteAndTheSecondComputationsSecondsRoundToIt) {
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.label);
        const std::optional<Zone> zone = Zone::Named(row.zone);
        ASSERT_TRUE(zone);
        Settings settings;
        settings.method = row.figures.method;
        settings.madhab = row.madhab;
        settings.highLatitude = row.rule;
        const Time ours =
            ComputeDayTimes({row.lat, row.lon}, *zone, row.date, settings).times[row.time];
        ASSERT_TRUE(ours.found);
        EXPECT_EQ(ours.localDate, row.date);
        EXPECT_EQ(ours.localMinute, row.minute);

        // The row's seconds are what the second computation gives now ...
        const std::int64_t localMidnight =
            (std::int64_t{vancal::ToDayNumber(row.date)} - UnixEpochDay) * 86400;
        const int noonOffset = zone->OffsetAt(localMidnight + 43200) / 60;
        const std::optional<double> instant =
            reference::Times({row.figures, row.lat, row.lon, row.date, noonOffset, row.madhab,
                              row.rule, row.ramadanMinutes})[row.time];
        ASSERT_TRUE(instant);
        const double local = *instant + zone->OffsetAt(static_cast<std::int64_t>(*instant)) -
                             static_cast<double>(localMidnight);
        EXPECT_NEAR(local, row.secondComputed, 0.1);
        // ... and they round to the row's minute, within the computations' agreement.
        const bool up = row.figures.roundUp;
        EXPECT_LE(reference::PublishedMinute(row.secondComputed - AgreementSeconds, up),
                  row.minute);
        EXPECT_GE(reference::PublishedMinute(row.secondComputed + AgreementSeconds, up),
                  row.minute);
    }
}

}  // namespace
}  // namespace world
