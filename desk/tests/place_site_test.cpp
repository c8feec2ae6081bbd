// A place anywhere: its own zone with summer time, its method, a polar day's missing times,
// and its name in what the companion says.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "desk/desk_settings.h"
#include "desk/desk_texts.h"
#include "desk/reminder_schedule.h"
#include "site/site.h"

namespace desk {
namespace {

constexpr int Fajr = 0, Sunrise = 1, Dhuhr = 2, Asr = 3, Maghrib = 4, Isha = 5;

Site PlaceAt(const char* name, double latitude, double longitude, const char* zone,
             world::Method method) {
    std::optional<Site> site =
        PlaceSite({name, {latitude, longitude}, zone, method, world::Madhab::Shafi}, 0);
    EXPECT_TRUE(site.has_value()) << zone;
    return site.value_or(CitySite(2, 0));
}

// 2025-08-16 00:00 UTC; Cairo keeps summer time then, UTC+3. The Egyptian authority's own
// figures that day: Fajr 04:49, Maghrib 19:35, Isha 20:58.
constexpr Instant August16 = 1755302400;
constexpr Instant CairoClock(int hour, int minute) {
    return August16 + Instant{hour - 3} * 3600 + Instant{minute} * 60;
}

// A city's clock comes from the time zone database: Riyadh kept its local mean time,
// UTC+3:06:52, until 1947. A site whose zone the system lacks counts UTC+3.
TEST(CitySite, KeepsRiyadhsClockAndFallsBackToUtcPlusThree) {
    constexpr Instant December23 = 1797984000;  // 2026-12-23 00:00 UTC
    constexpr Instant Year1940 = -946771200;    // 1940-01-01 00:00 UTC
    const Site riyadh = CitySite(2, 0);
    ASSERT_TRUE(riyadh.zone.has_value()) << "no Asia/Riyadh in the zone database";
    Site fallback = riyadh;
    fallback.zone.reset();
    const struct {
        const Site& site;
        Instant at;
        vancal::GregorianDate date;
        int minuteOfDay;
    } rows[] = {
        {riyadh, December23 + Instant{20 * 3600 + 6 * 60}, {2026, 12, 23}, 23 * 60 + 6},
        {riyadh, December23 + Instant{8 * 86400 + 21 * 3600 + 30 * 60}, {2027, 1, 1}, 30},
        {riyadh, Year1940, {1940, 1, 1}, 3 * 60 + 6},
        {fallback, Year1940, {1940, 1, 1}, 3 * 60},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at);
        const SiteClock clock = SiteClockAt(row.site, row.at);
        EXPECT_EQ(clock.date, row.date);
        EXPECT_EQ(clock.minuteOfDay, row.minuteOfDay);
    }
}

TEST(PlaceSite, CairosSummerDayByTheEgyptianMethod) {
    const Site cairo =
        PlaceAt("القاهرة", 30.0444, 31.2357, "Africa/Cairo", world::Method::Egyptian);
    const SiteDay day = PrayerDay(cairo, {2025, 8, 16});
    const struct {
        int prayer;
        Instant at;
        int minute;
    } published[] = {
        {Fajr, CairoClock(4, 49), 4 * 60 + 49},
        {Maghrib, CairoClock(19, 35), 19 * 60 + 35},
        {Isha, CairoClock(20, 58), 20 * 60 + 58},
    };
    for (const auto& row : published) {
        SCOPED_TRACE(row.prayer);
        ASSERT_TRUE(day.found[row.prayer]);
        EXPECT_EQ(day.times[row.prayer], row.at);
        EXPECT_EQ(day.minutes[row.prayer], row.minute);
    }
    EXPECT_EQ(SiteClockAt(cairo, CairoClock(23, 59)).date, (vancal::GregorianDate{2025, 8, 16}));
    EXPECT_EQ(SiteClockAt(cairo, CairoClock(24, 0)).date, (vancal::GregorianDate{2025, 8, 17}));

    ReminderSchedule schedule;
    const ReminderSchedule::Step step = schedule.Wake(cairo, DeskSettings{}, CairoClock(19, 35));
    ASSERT_EQ(step.announce.size(), 1U);
    EXPECT_EQ(step.announce[0].prayer, Maghrib);
    const NotificationText text = ReminderText(cairo, step.announce[0], HourClock::Twelve);
    EXPECT_EQ(text.summary, "حان وقت صلاة المغرب");
    EXPECT_EQ(text.body, "المغرب 07:35 م في القاهرة");
    ASSERT_TRUE(step.next);
    EXPECT_EQ(step.next->prayer, Isha);
    const std::string tip = TooltipText(cairo, CairoClock(20, 0), HourClock::TwentyFour, 10);
    EXPECT_NE(tip.find("الصلاة القادمة: العشاء 20:58، بعد 58 دقيقة في القاهرة"), std::string::npos)
        << tip;
}

TEST(PlaceSite, APolarDaysMissingTimesAreNeitherRemindedNorShown) {
    // Tromsø at midsummer: the sun never sets, so there is no Maghrib, Isha or Fajr, only
    // Dhuhr and Asr, day after day.
    const Site tromso =
        PlaceAt("Tromsø", 69.6492, 18.9553, "Europe/Oslo", world::Method::MuslimWorldLeague);
    const SiteDay day = PrayerDay(tromso, {2024, 6, 21});
    for (const int absent : {Fajr, Sunrise, Maghrib, Isha})
        EXPECT_FALSE(day.found[absent]) << absent;
    ASSERT_TRUE(day.found[Dhuhr] && day.found[Asr]);

    constexpr Instant June21 = 1718928000;
    ReminderSchedule schedule;
    const ReminderSchedule::Step atAsr = schedule.Wake(tromso, DeskSettings{}, day.times[Asr]);
    ASSERT_EQ(atAsr.announce.size(), 1U);
    EXPECT_EQ(atAsr.announce[0].prayer, Asr);
    ASSERT_TRUE(atAsr.next);
    EXPECT_EQ(atAsr.next->prayer, Dhuhr);
    EXPECT_EQ(atAsr.next->date, (vancal::GregorianDate{2024, 6, 22}));
    EXPECT_EQ(FirstReminderAfter(tromso, DeskSettings{}, June21)->prayer, Dhuhr);

    const std::string tip = TooltipText(tromso, day.times[Asr] + 3600, HourClock::Twelve, 10);
    EXPECT_NE(tip.find("الصلاة القادمة: الظهر"), std::string::npos) << tip;
    EXPECT_NE(tip.find(" في Tromsø"), std::string::npos) << tip;
}

TEST(PlaceSite, RamadansIshaTakesTheAdjustedMonth) {
    // Umm al-qura's Isha waits 90 minutes after Maghrib, 120 in Ramadan. 1 March 2025 is the
    // first of Ramadan as the table has it; a day's adjustment back puts it in Sha'ban.
    vancal::PrayerPlace makkah{"Makkah",
                               {21.4225, 39.8262},
                               "Asia/Riyadh",
                               world::Method::UmmAlQura,
                               world::Madhab::Shafi};
    for (const auto& [adjust, wait] : {std::pair{0, 120}, std::pair{-1, 90}}) {
        SCOPED_TRACE(adjust);
        const std::optional<Site> site = PlaceSite(makkah, static_cast<std::int16_t>(adjust));
        ASSERT_TRUE(site.has_value());
        const SiteDay day = PrayerDay(*site, {2025, 3, 1});
        EXPECT_EQ(day.times[Isha] - day.times[Maghrib], Instant{wait} * 60);
    }
}

TEST(PlaceSite, AZoneTheSystemLacksGivesNoSite) {
    EXPECT_FALSE(PlaceSite({"Nowhere", {0, 0}, "Mars/Olympus"}, 0).has_value());
}

}  // namespace
}  // namespace desk
