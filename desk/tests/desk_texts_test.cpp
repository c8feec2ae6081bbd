// What the companion says: the tooltip's lines, a reminder's texts, the minutes, in Arabic
// and in English.
#include "desk/desk_texts.h"

#include <gtest/gtest.h>

#include "desk/desk_settings.h"
#include "test_support/texts_language.h"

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
        {103, "بعد 103 دقائق"},  // the last two figures say the noun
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
        EXPECT_EQ(TooltipText(riyadh, now, clock, 10), expected);
    }
}

TEST(TooltipText, TakesTheDayOfTheCitysClockAndItsAdjustment) {
    // 22:00 UTC on the 23rd is already the 24th in Riyadh; +1 moves the Hijri day on.
    const std::string text =
        TooltipText(CitySite(2, 1), Day + Instant{22} * 3600, HourClock::TwentyFour, 10);
    EXPECT_EQ(text.substr(0, text.find('\n')), "الخميس، 16 رجب 1448 هـ");
    EXPECT_NE(text.find("24 ديسمبر 2026 م"), std::string::npos);
    EXPECT_EQ(HijriDayOf(CitySite(2, -1), {2026, 12, 23}), 13);
}

TEST(ReminderText, NamesThePrayerItsTimeAndTheCity) {
    const Site jeddah = CitySite(1, 0);
    const Reminder maghrib = *FirstReminderAfter(jeddah, DeskSettings{}, RiyadhClock(16, 0));
    ASSERT_EQ(maghrib.prayer, 4);
    // Jeddah's Maghrib comes at 17:44 that day, as the card has it.
    ASSERT_EQ(maghrib.minuteOfDay, 17 * 60 + 44);
    const NotificationText now = ReminderText(jeddah, maghrib, HourClock::Twelve);
    EXPECT_EQ(now.summary, "حان وقت صلاة المغرب");
    EXPECT_EQ(now.body, "المغرب 05:44 م في جدة");
    EXPECT_EQ(ReminderText(jeddah, maghrib, HourClock::TwentyFour).body, "المغرب 17:44 في جدة");
    DeskSettings lead;
    lead.prayers[4].minutesBefore = 15;
    const Reminder early = *FirstReminderAfter(jeddah, lead, RiyadhClock(16, 0));
    ASSERT_EQ(early.prayerTime, maghrib.prayerTime);
    const NotificationText before = ReminderText(jeddah, early, HourClock::Twelve);
    EXPECT_EQ(before.summary, "صلاة المغرب بعد 15 دقيقة");
    EXPECT_EQ(before.body, now.body);
}

TEST(ReminderText, NamesFridaysPrayerTheSuhoorAndASnoozeAfterItsTime) {
    // Riyadh, Friday 10 February 1995, 11 Ramadan: Fajr 05:09, Dhuhr 12:08.
    const Site riyadh = CitySite(2, 0);
    constexpr Instant Friday = 792374400 - Instant{3} * 3600;  // its midnight
    DeskSettings settings;
    settings.suhoorReminder = true;
    settings.suhoorMinutesBefore = 20;
    const auto first = [&](Instant after) { return *FirstReminderAfter(riyadh, settings, after); };
    const Reminder suhoor = first(Friday);
    ASSERT_EQ(suhoor.kind, ReminderKind::Suhoor);
    const struct {
        const char* name;
        Reminder reminder;
        const char* summary;
        const char* body;
    } rows[] = {
        {"the suhoor's", suhoor, "السحور: الإمساك بعد 20 دقيقة", "الإمساك 04:59 في الرياض"},
        {"at Imsak, snoozed",
         [&] {
             Reminder r = suhoor;
             r.remindAt = r.prayerTime + 60;
             return r;
         }(),
         "حان وقت الإمساك", "الإمساك 04:59 في الرياض"},
        {"Friday's, early", first(Friday + Instant{11} * 3600), "صلاة الجمعة بعد 30 دقيقة",
         "الجمعة 12:08 في الرياض"},
        {"Friday's, at its time", first(Friday + Instant{12} * 3600), "حان وقت صلاة الجمعة",
         "الجمعة 12:08 في الرياض"},
        {"an early one snoozed past its time",
         [&] {
             Reminder r = first(Friday + Instant{11} * 3600);
             r.remindAt = r.prayerTime + 120;
             return r;
         }(),
         "حان وقت صلاة الجمعة", "الجمعة 12:08 في الرياض"},
        {"an early one snoozed to 5 minutes before",
         [&] {
             Reminder r = first(Friday + Instant{11} * 3600);
             r.remindAt = r.prayerTime - 300;
             return r;
         }(),
         "صلاة الجمعة بعد 5 دقائق", "الجمعة 12:08 في الرياض"},
        {"Thursday's Dhuhr", first(Friday - Instant{12} * 3600), "حان وقت صلاة الظهر",
         "الظهر 12:08 في الرياض"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const NotificationText text = ReminderText(riyadh, row.reminder, HourClock::TwentyFour);
        EXPECT_EQ(text.summary, row.summary);
        EXPECT_EQ(text.body, row.body);
    }
}

TEST(TooltipText, GivesFridaysPrayerAndRamadansImsakAndIftar) {
    const Site riyadh = CitySite(2, 0);
    const auto riyadhClock = [](vancal::GregorianDate date, int hour, int minute) {
        return (vancal::ToDayNumber(date) - 2440588) * Instant{86400} + Instant{hour - 3} * 3600 +
               Instant{minute} * 60;
    };
    // The lines after the dates.
    const auto lines = [&](Instant now, int imsakMinutes) {
        const std::string tip = TooltipText(riyadh, now, HourClock::TwentyFour, imsakMinutes);
        return tip.substr(tip.find('\n', tip.find('\n') + 1) + 1);
    };
    const struct {
        const char* name;
        Instant now;
        int imsakMinutes;
        const char* lines;
    } rows[] = {
        {"a plain Friday", riyadhClock({1995, 1, 6}, 11, 0), 10,
         "الصلاة القادمة: الجمعة 11:59، بعد 59 دقيقة في الرياض"},
        {"a Friday in Ramadan", riyadhClock({1995, 2, 10}, 11, 0), 10,
         "الصلاة القادمة: الجمعة 12:08، بعد 68 دقيقة في الرياض\n"
         "الإمساك 04:59، بعد 1079 دقيقة\n"
         "الإفطار 17:45، بعد 405 دقائق"},
        {"before Imsak, Ramadan's Imsak its own minutes before Fajr",
         riyadhClock({1995, 2, 9}, 4, 0), 15,
         "الصلاة القادمة: الفجر 05:10، بعد 70 دقيقة في الرياض\n"
         "الإمساك 04:55، بعد 55 دقيقة\n"
         "الإفطار 17:44، بعد 824 دقيقة"},
        {"the eve of Ramadan, after Maghrib", riyadhClock({1995, 1, 30}, 20, 0), 10,
         "الصلاة القادمة: الفجر 05:13، بعد 553 دقيقة في الرياض\n"
         "الإمساك 05:03، بعد 543 دقيقة\n"
         "الإفطار 17:38، بعد 1298 دقيقة"},
        {"its eve before Maghrib: the iftar is the first day's", riyadhClock({1995, 1, 30}, 12, 0),
         10,
         "الصلاة القادمة: الظهر 12:07، بعد 7 دقائق في الرياض\n"
         "الإمساك 05:03، بعد 1023 دقيقة\n"
         "الإفطار 17:38، بعد 1778 دقيقة"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lines(row.now, row.imsakMinutes), row.lines);
    }
}

TEST(SnoozeText, TakesTheNounArabicTakesAfterTheNumber) {
    EXPECT_EQ(SnoozeText(5), "ذكّرني بعد 5 دقائق");
    EXPECT_EQ(SnoozeText(1), "ذكّرني بعد دقيقة واحدة");
    EXPECT_EQ(SnoozeText(15), "ذكّرني بعد 15 دقيقة");
}

// Whether `text` holds a letter of the Arabic block, U+0600 to U+06FF, whose UTF-8 lead
// bytes are 0xD8 to 0xDB.
bool HasArabicLetter(const std::string& text) {
    for (const char byte : text) {
        const auto lead = static_cast<unsigned char>(byte);
        if (lead >= 0xD8 && lead <= 0xDB) return true;
    }
    return false;
}

TEST(InEnglish, MinutesLeftTakeTheEnglishPlural) {
    const test_support::TextsLanguage english("en");
    const struct {
        int minutes;
        const char* text;
    } rows[] = {
        {1, "in 1 minute"}, {2, "in 2 minutes"}, {5, "in 5 minutes"}, {11, "in 11 minutes"}};
    for (const auto& row : rows) {
        EXPECT_EQ(MinutesLeftText(row.minutes), row.text) << row.minutes;
        EXPECT_EQ(SnoozeText(row.minutes), std::string("Remind me ") + row.text) << row.minutes;
    }
    EXPECT_EQ(ClockTimeText(0, HourClock::Twelve), "12:00 AM");
    EXPECT_EQ(ClockTimeText(13 * 60, HourClock::Twelve), "01:00 PM");
    EXPECT_EQ(StopActionText(), "Stop");
    EXPECT_EQ(StopSoundText(), "Stop the sound");
}

TEST(InEnglish, TheTooltipNamesTheDaysThePrayersAndTheCityInEnglish) {
    const test_support::TextsLanguage english("en");
    const Site riyadh = CitySite(2, 0);
    const auto riyadhClock = [](vancal::GregorianDate date, int hour, int minute) {
        return (vancal::ToDayNumber(date) - 2440588) * Instant{86400} + Instant{hour - 3} * 3600 +
               Instant{minute} * 60;
    };
    const struct {
        const char* name;
        Instant now;
        HourClock clock;
        const char* tip;
    } rows[] = {
        {"a Wednesday in Rajab", RiyadhClock(16, 0), HourClock::Twelve,
         "Wednesday, 14 Rajab 1448 AH\n23 December 2026 CE\n"
         "Next prayer: Maghrib 05:10 PM, in 70 minutes in Riyadh"},
        {"a Friday in Ramadan", riyadhClock({1995, 2, 10}, 11, 0), HourClock::TwentyFour,
         "Friday, 11 Ramadan 1415 AH\n10 February 1995 CE\n"
         "Next prayer: Friday prayer 12:08, in 68 minutes in Riyadh\n"
         "Imsak 04:59, in 1079 minutes\n"
         "Iftar 17:45, in 405 minutes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string tip = TooltipText(riyadh, row.now, row.clock, 10);
        EXPECT_EQ(tip, row.tip);
        EXPECT_FALSE(HasArabicLetter(tip));
    }
    const std::string found = FoundSiteText(FoundBy::TimeZone, SiteName(riyadh));
    EXPECT_EQ(found.substr(0, found.find('\n')),
              "Your location by the computer's time zone: Riyadh");
    EXPECT_FALSE(HasArabicLetter(found));
}

TEST(InEnglish, RemindersSayWhatComesAndWhenInEnglish) {
    const test_support::TextsLanguage english("en");
    // Riyadh, Friday 10 February 1995, 11 Ramadan: Fajr 05:09, Dhuhr 12:08.
    const Site riyadh = CitySite(2, 0);
    constexpr Instant Friday = 792374400 - Instant{3} * 3600;  // its midnight
    DeskSettings settings;
    settings.suhoorReminder = true;
    settings.suhoorMinutesBefore = 20;
    const auto first = [&](Instant after) { return *FirstReminderAfter(riyadh, settings, after); };
    const auto at = [](Reminder reminder) {
        reminder.remindAt = reminder.prayerTime;
        return reminder;
    };
    const Reminder suhoor = first(Friday);
    const Reminder friday = first(Friday + Instant{11} * 3600);
    const Reminder thursday = first(Friday - Instant{12} * 3600);
    const struct {
        const char* name;
        Reminder reminder;
        HourClock clock;
        const char* summary;
        const char* body;
    } rows[] = {
        {"the suhoor's", suhoor, HourClock::TwentyFour, "Suhoor: Imsak is in 20 minutes",
         "Imsak 04:59 in Riyadh"},
        {"at Imsak", at(suhoor), HourClock::TwentyFour, "It is time for Imsak",
         "Imsak 04:59 in Riyadh"},
        {"Friday's, early", friday, HourClock::Twelve, "Friday prayer is in 30 minutes",
         "Friday prayer 12:08 PM in Riyadh"},
        {"Friday's, at its time", at(friday), HourClock::TwentyFour, "It is time for Friday prayer",
         "Friday prayer 12:08 in Riyadh"},
        {"Thursday's Dhuhr", thursday, HourClock::TwentyFour, "It is time for Dhuhr",
         "Dhuhr 12:08 in Riyadh"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const NotificationText text = ReminderText(riyadh, row.reminder, row.clock);
        EXPECT_EQ(text.summary, row.summary);
        EXPECT_EQ(text.body, row.body);
        EXPECT_FALSE(HasArabicLetter(text.summary + text.body));
    }
}

}  // namespace
}  // namespace desk
