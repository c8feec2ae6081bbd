// What the companion says: the tooltip's lines, a reminder's texts, the minutes in Arabic.
#include "desk/desk_texts.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

// 2026-12-23 00:00 UTC; that day is Wednesday 14 Rajab 1448.
constexpr Instant Day = 1797984000;
constexpr Instant RiyadhClock(int hour, int minute) {
    return Day + Instant{hour - 3} * 3600 + Instant{minute} * 60;
}

TEST(MinutesLeftText, TakesTheNounArabicTakesAfterTheNumber) {
    const struct {
        int minutes;
        const char* text;
    } rows[] = {
        {1, "بعد دقيقة واحدة"}, {2, "بعد دقيقتين"},   {3, "بعد 3 دقائق"},
        {10, "بعد 10 دقائق"},   {11, "بعد 11 دقيقة"}, {125, "بعد 125 دقيقة"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MinutesLeftText(row.minutes), row.text) << row.minutes;
}

TEST(ClockTimeText, WritesTheHalfOfTheDayWheneverTheClockIsTwelveHour) {
    const struct {
        int minuteOfDay;
        const char* twentyFour;
        const char* twelve;
    } rows[] = {
        {16 * 60 + 5, "16:05", "04:05 م"},  // London's Maghrib in December
        {0, "00:00", "12:00 ص"},            // midnight
        {59, "00:59", "12:59 ص"},
        {5 * 60 + 7, "05:07", "05:07 ص"},
        {11 * 60 + 59, "11:59", "11:59 ص"},
        {12 * 60, "12:00", "12:00 م"},  // noon
        {12 * 60 + 1, "12:01", "12:01 م"},
        {13 * 60, "13:00", "01:00 م"},
        {23 * 60 + 59, "23:59", "11:59 م"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.minuteOfDay);
        EXPECT_EQ(ClockTimeText(row.minuteOfDay, HourClock::TwentyFour), row.twentyFour);
        EXPECT_EQ(ClockTimeText(row.minuteOfDay, HourClock::Twelve), row.twelve);
    }
}

TEST(TooltipText, GivesTheDatesAndTheNextPrayerOfTheCity) {
    const Site riyadh = CitySite(2, 0);
    const Instant now = RiyadhClock(16, 0);
    const NextPrayer next = NextPrayerAfter(riyadh, now);
    ASSERT_EQ(next.prayer.prayer, 4);  // Maghrib comes next at four in the afternoon
    for (const HourClock clock : {HourClock::Twelve, HourClock::TwentyFour}) {
        const std::string expected =
            "الأربعاء، 14 رجب 1448 هـ\n23 ديسمبر 2026 م\n"
            "الصلاة القادمة: المغرب " +
            ClockTimeText(next.prayer.minuteOfDay, clock) + "، " +
            MinutesLeftText(next.minutesLeft) + " في الرياض";
        EXPECT_EQ(TooltipText(riyadh, now, clock), expected);
    }
}

TEST(TooltipText, TakesTheDayOfTheCitysClockAndItsAdjustment) {
    // 22:00 UTC on the 23rd is already the 24th in Riyadh; +1 moves the Hijri day on.
    const std::string text =
        TooltipText(CitySite(2, 1), Day + Instant{22} * 3600, HourClock::TwentyFour);
    EXPECT_EQ(text.substr(0, text.find('\n')), "الخميس، 16 رجب 1448 هـ");
    EXPECT_NE(text.find("24 ديسمبر 2026 م"), std::string::npos);
    EXPECT_EQ(HijriDayOf(CitySite(2, -1), {2026, 12, 23}), 13);
}

TEST(ReminderText, NamesThePrayerItsTimeAndTheCity) {
    const Site jeddah = CitySite(1, 0);
    const Reminder maghrib = FirstReminderAfter(jeddah, 0, RiyadhClock(16, 0));
    ASSERT_EQ(maghrib.prayer, 4);
    // Jeddah's Maghrib comes at 17:44 that day, as the card has it.
    ASSERT_EQ(maghrib.minuteOfDay, 17 * 60 + 44);
    const NotificationText now = ReminderText(jeddah, maghrib, HourClock::Twelve);
    EXPECT_EQ(now.summary, "حان وقت صلاة المغرب");
    EXPECT_EQ(now.body, "المغرب 05:44 م في جدة");
    EXPECT_EQ(ReminderText(jeddah, maghrib, HourClock::TwentyFour).body, "المغرب 17:44 في جدة");
    const Reminder early = FirstReminderAfter(jeddah, 15, RiyadhClock(16, 0));
    ASSERT_EQ(early.prayerTime, maghrib.prayerTime);
    const NotificationText before = ReminderText(jeddah, early, HourClock::Twelve);
    EXPECT_EQ(before.summary, "صلاة المغرب بعد 15 دقيقة");
    EXPECT_EQ(before.body, now.body);
}

}  // namespace
}  // namespace desk
