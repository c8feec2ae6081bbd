// The reminders' schedule on an injected clock: before, at and after a prayer, the clock
// jumping either way, and the machine's zone.
#include "desk/reminder_schedule.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "desk/desk_settings.h"
#include "test_support/saved_variable.h"

namespace desk {
namespace {

constexpr int Riyadh = 2;
constexpr int Dammam = 4;
constexpr int Fajr = 0, Sunrise = 1, Dhuhr = 2, Asr = 3, Maghrib = 4, Isha = 5;

// 1995-01-01 00:00 UTC. Riyadh's times that day, on its clock (UTC+3): Fajr 05:12, sunrise
// 06:37, Dhuhr 11:57, Asr 14:56, Maghrib 17:16, Isha 18:46.
constexpr Instant Day = 788918400;
constexpr Instant At(int hour, int minute, int second = 0) {
    return Day + Instant{hour - 3} * 3600 + Instant{minute} * 60 + second;
}
constexpr Instant MaghribAt = At(17, 16);

// Every prayer reminded of this long before it too.
DeskSettings Lead(int minutesBefore) {
    DeskSettings settings;
    for (PrayerSettings& prayer : settings.prayers)
        prayer.minutesBefore = minutesBefore;
    return settings;
}

TEST(PrayerDay, GivesTheCardsTimesAsInstantsOfTheCitysClock) {
    const SiteDay day = PrayerDay(CitySite(Riyadh, 0), {1995, 1, 1});
    const Instant expected[6] = {At(5, 12),  At(6, 37),  At(11, 57),
                                 At(14, 56), At(17, 16), At(18, 46)};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(day.times[i], expected[i]);
    }
}

TEST(PrayerDay, RamadansIshaFollowsTheAdjustedHijriMonth) {
    // 1 February 1996 falls in Ramadan: Dammam's Isha two hours after Maghrib (17:22).
    const SiteDay ramadan = PrayerDay(CitySite(Dammam, 0), {1996, 2, 1});
    EXPECT_EQ(ramadan.hijriMonth, 9);
    EXPECT_EQ(ramadan.minutes[Isha], 19 * 60 + 22);
    EXPECT_EQ(ramadan.minutes[Maghrib], 17 * 60 + 22);
}

TEST(CitySite, TakesAnyOtherCountryAsRiyadh) {
    for (const int country : {-1, 5, 99})
        EXPECT_EQ(CitySite(country, 0).city, Riyadh) << country;
    EXPECT_EQ(CitySite(0, 0).city, 0);
    EXPECT_EQ(CitySite(Riyadh, 7).hijriAdjust, 0);
}

// A reminder announced at a wake: its prayer, and how many minutes ahead of it it comes.
struct Announced {
    int prayer;
    int minutesAhead;  // 0 at the prayer's own time

    friend bool operator==(const Announced&, const Announced&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Announced& a) {
        return out << "prayer " << a.prayer << ", " << a.minutesAhead << " min ahead";
    }
};

struct Wake {
    Instant now;
    std::vector<Announced> announced;  // at this wake, in this order
    int next;                          // the prayer of the next reminder
};

struct Case {
    const char* name;
    int minutesBefore;
    std::vector<Wake> wakes;  // one schedule woken at each in turn
};

TEST(ReminderSchedule, AnnouncesEachReminderOnceAndNeverLate) {
    const Case cases[] = {
        {"a minute before", 0, {{MaghribAt - 60, {}, Maghrib}}},
        {"at its time", 0, {{MaghribAt, {{Maghrib, 0}}, Isha}}},
        {"a timer firing a moment late", 0, {{MaghribAt + 30, {{Maghrib, 0}}, Isha}}},
        {"past the grace: asleep at the time", 0, {{MaghribAt + 61, {}, Isha}}},
        {"once only", 0, {{MaghribAt, {{Maghrib, 0}}, Isha}, {MaghribAt + 1, {}, Isha}}},
        {"a jump forward past it", 0, {{MaghribAt - 60, {}, Maghrib}, {MaghribAt + 600, {}, Isha}}},
        {"a jump back announces it again",
         0,
         {{MaghribAt, {{Maghrib, 0}}, Isha},
          {MaghribAt - 120, {}, Maghrib},
          {MaghribAt, {{Maghrib, 0}}, Isha}}},
        {"ten minutes before, and again at its time",
         10,
         {{MaghribAt - 601, {}, Maghrib},
          {MaghribAt - 600, {{Maghrib, 10}}, Maghrib},
          {MaghribAt - 1, {}, Maghrib},
          {MaghribAt, {{Maghrib, 0}}, Isha}}},
        {"two hours before, the longest lead",
         120,
         {{MaghribAt - 7201, {}, Maghrib}, {MaghribAt - 7200, {{Maghrib, 120}}, Isha}}},
        // Isha follows Maghrib by 90 minutes in the cities: both reminders fall together.
        {"Isha's early reminder at Maghrib's time",
         90,
         {{MaghribAt, {{Maghrib, 0}, {Isha, 90}}, Isha}}},
        {"never at sunrise", 0, {{At(6, 37), {}, Dhuhr}}},
        {"after Isha, the next day's Fajr", 0, {{At(18, 46), {{Isha, 0}}, Fajr}}},
        {"before midnight, the next day's Fajr", 0, {{At(23, 59, 59), {}, Fajr}}},
        {"Asr on the 12-hour dial is the afternoon's", 0, {{At(14, 56), {{Asr, 0}}, Maghrib}}},
    };
    const Site site = CitySite(Riyadh, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReminderSchedule schedule;
        for (const Wake& wake : c.wakes) {
            SCOPED_TRACE(wake.now);
            const ReminderSchedule::Step step =
                schedule.Wake(site, Lead(c.minutesBefore), wake.now);
            std::vector<Announced> announced;
            for (const Reminder& reminder : step.announce) {
                EXPECT_LE(reminder.remindAt, wake.now);
                EXPECT_EQ((reminder.prayerTime - reminder.remindAt) % 60, 0);
                announced.push_back(
                    {reminder.prayer,
                     static_cast<int>((reminder.prayerTime - reminder.remindAt) / 60)});
            }
            EXPECT_EQ(announced, wake.announced);
            ASSERT_TRUE(step.next);
            EXPECT_EQ(step.next->prayer, wake.next);
            EXPECT_GT(step.next->remindAt, wake.now);
            EXPECT_NE(step.next->prayer, Sunrise);
        }
    }
}

// A day's reminders as the companion meets them, woken at each next reminder in turn from
// the day's midnight: "11:29 Dhuhr -30" for an early one, "04:30 suhoor, Imsak 05:00".
std::vector<std::string> DayOfReminders(const Site& site, const DeskSettings& settings,
                                        vancal::GregorianDate date) {
    constexpr vancal::DayNumber Epoch = 2440588;  // 1970-01-01
    const Instant midnight =
        (vancal::ToDayNumber(date) - Epoch) * Instant{86400} - Instant{3} * 3600;
    const char* const names[6] = {"Fajr", "Sunrise", "Dhuhr", "Asr", "Maghrib", "Isha"};
    const auto clock = [&](Instant at) {
        const int minute = SiteClockAt(site, at).minuteOfDay;
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
        return std::string(text);
    };
    std::vector<std::string> seen;
    ReminderSchedule schedule;
    ReminderSchedule::Step step = schedule.Wake(site, settings, midnight - 1);
    while (step.next && step.next->remindAt < midnight + 86400) {
        step = schedule.Wake(site, settings, step.next->remindAt);
        for (const Reminder& r : step.announce) {
            std::string line = clock(r.remindAt) + ' ';
            if (r.kind == ReminderKind::Suhoor) {
                line += "suhoor, Imsak " + clock(r.prayerTime);
            } else {
                line += names[r.prayer];
                if (r.remindAt != r.prayerTime)
                    line += " -" + std::to_string((r.prayerTime - r.remindAt) / 60);
            }
            seen.push_back(line);
        }
    }
    return seen;
}

TEST(ReminderSchedule, FollowsEachPrayersSettingsFridayAndRamadan) {
    const auto with = [](auto change) {
        DeskSettings settings;
        change(settings);
        return settings;
    };
    const DeskSettings defaults;
    const DeskSettings ownLeads = with([](DeskSettings& s) {
        s.prayers[Sunrise] = {true, 15, SoundChoice::Chime, {}};
        s.prayers[Asr].remind = false;
        s.prayers[Maghrib].minutesBefore = 10;
        s.prayers[Dhuhr].minutesBefore = 20;
        s.suhoorReminder = true;  // not Ramadan: no suhoor
    });
    const DeskSettings noFridayLead = with([](DeskSettings& s) {
        s.prayers[Dhuhr].minutesBefore = 20;  // not on a Friday, which has its own
        s.fridayMinutesBefore = 0;
    });
    const DeskSettings noDhuhr = with([](DeskSettings& s) { s.prayers[Dhuhr].remind = false; });
    const DeskSettings suhoor = with([](DeskSettings& s) {
        s.suhoorReminder = true;
        s.suhoorMinutesBefore = 30;
        s.imsakMinutes = 10;
        s.prayers[Fajr].remind = false;  // the suhoor's reminder is not Fajr's
    });
    const DeskSettings allOff = with([](DeskSettings& s) {
        for (PrayerSettings& prayer : s.prayers)
            prayer.remind = false;
    });
    const struct {
        const char* name;
        vancal::GregorianDate date;
        const DeskSettings& settings;
        std::vector<std::string> reminders;
    } cases[] = {
        {"a plain Sunday, the defaults",
         {1995, 1, 1},
         defaults,
         {"05:12 Fajr", "11:57 Dhuhr", "14:56 Asr", "17:16 Maghrib", "18:46 Isha"}},
        {"each prayer its own",
         {1995, 1, 1},
         ownLeads,
         {"05:12 Fajr", "06:22 Sunrise -15", "06:37 Sunrise", "11:37 Dhuhr -20", "11:57 Dhuhr",
          "17:06 Maghrib -10", "17:16 Maghrib", "18:46 Isha"}},
        {"a Friday: its prayer's own lead",
         {1995, 1, 6},
         defaults,
         {"05:13 Fajr", "11:29 Dhuhr -30", "11:59 Dhuhr", "14:59 Asr", "17:19 Maghrib",
          "18:49 Isha"}},
        {"a Friday without a lead takes none of Dhuhr's",
         {1995, 1, 6},
         noFridayLead,
         {"05:13 Fajr", "11:59 Dhuhr", "14:59 Asr", "17:19 Maghrib", "18:49 Isha"}},
        {"a Friday with Dhuhr off",
         {1995, 1, 6},
         noDhuhr,
         {"05:13 Fajr", "14:59 Asr", "17:19 Maghrib", "18:49 Isha"}},
        {"a Ramadan day with the suhoor's",
         {1995, 2, 9},
         suhoor,
         {"04:30 suhoor, Imsak 05:00", "12:08 Dhuhr", "15:20 Asr", "17:44 Maghrib", "19:44 Isha"}},
        {"a Ramadan day without it",
         {1995, 2, 9},
         noDhuhr,
         {"05:10 Fajr", "15:20 Asr", "17:44 Maghrib", "19:44 Isha"}},
        {"everything off", {1995, 2, 9}, allOff, {}},
    };
    const Site site = CitySite(Riyadh, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayOfReminders(site, c.settings, c.date), c.reminders);
    }
    EXPECT_FALSE(FirstReminderAfter(site, allOff, Day));
}

TEST(ReminderSchedule, BringsASnoozedReminderOnceAtItsTime) {
    const Site site = CitySite(Riyadh, 0);
    const DeskSettings settings;
    ReminderSchedule schedule;
    const Reminder maghrib = schedule.Wake(site, settings, MaghribAt).announce.at(0);
    schedule.Snooze(maghrib, MaghribAt + 300);
    // Before Isha the snooze is the next thing to come.
    ASSERT_TRUE(schedule.Wake(site, settings, MaghribAt + 1).next);
    EXPECT_EQ(schedule.Wake(site, settings, MaghribAt + 2).next->remindAt, MaghribAt + 300);
    EXPECT_TRUE(schedule.Wake(site, settings, MaghribAt + 299).announce.empty());
    const ReminderSchedule::Step again = schedule.Wake(site, settings, MaghribAt + 301);
    ASSERT_EQ(again.announce.size(), 1U);
    EXPECT_EQ(again.announce[0].prayer, Maghrib);
    EXPECT_EQ(again.announce[0].prayerTime, MaghribAt);
    EXPECT_TRUE(again.announce[0].snoozed);
    EXPECT_EQ(again.next->prayer, Isha);
    EXPECT_TRUE(schedule.Wake(site, settings, MaghribAt + 302).announce.empty());

    // One slept through is left, as a reminder is.
    schedule.Snooze(maghrib, MaghribAt + 600);
    EXPECT_TRUE(schedule.Wake(site, settings, MaghribAt + 600 + ReminderSchedule::Grace + 1)
                    .announce.empty());
    EXPECT_EQ(schedule.Wake(site, settings, MaghribAt + 700).next->prayer, Isha);
}

TEST(ReminderSchedule, TheNextDaysFajrIsOfThatDay) {
    ReminderSchedule schedule;
    const ReminderSchedule::Step step =
        schedule.Wake(CitySite(Riyadh, 0), DeskSettings{}, At(20, 0));
    ASSERT_TRUE(step.next);
    EXPECT_EQ(step.next->date, (vancal::GregorianDate{1995, 1, 2}));
    EXPECT_EQ(step.next->prayerTime, PrayerDay(CitySite(Riyadh, 0), {1995, 1, 2}).times[Fajr]);
}

TEST(ReminderSchedule, TheMachinesZoneChangesNoInstant) {
    const Site site = CitySite(Riyadh, 0);
    ReminderSchedule inRiyadh;
    const Reminder riyadh = *inRiyadh.Wake(site, DeskSettings{}, At(12, 0)).next;
    for (const char* zone : {"America/New_York", "Asia/Tokyo", "UTC"}) {
        SCOPED_TRACE(zone);
        const test_support::SavedVariable tz("TZ");
        ::setenv("TZ", zone, 1);
        ::tzset();
        ReminderSchedule elsewhere;
        const Reminder there = *elsewhere.Wake(site, DeskSettings{}, At(12, 0)).next;
        EXPECT_EQ(there.prayerTime, riyadh.prayerTime);
        EXPECT_EQ(there.prayer, Asr);
    }
    ::tzset();
}

TEST(NextPrayerAfter, CountsWholeMinutesOfTheCitysClock) {
    struct Row {
        Instant now;
        int prayer;
        int minutesLeft;
    };
    const Row rows[] = {
        {At(17, 0, 30), Maghrib, 16},
        {At(17, 15, 59), Maghrib, 1},
        {At(17, 16), Isha, 90},
        {At(23, 0), Fajr, 60 + PrayerDay(CitySite(Riyadh, 0), {1995, 1, 2}).minutes[Fajr]},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.now);
        const NextPrayer next = NextPrayerAfter(CitySite(Riyadh, 0), row.now);
        EXPECT_EQ(next.prayer.prayer, row.prayer);
        EXPECT_EQ(next.minutesLeft, row.minutesLeft);
    }
}

}  // namespace
}  // namespace desk
