// The minutes added to a city's times: on the card's dial, on the clock and as instants.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "prayer/prayer_times.h"
#include "prayer/time_texts.h"
#include "site/site.h"

namespace vancal {
namespace {

struct Shown {
    int hour, minute;
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::array<Shown, 6> ShownDial(const PrayerTimes& dial) {
    const PrayerTime* const all[6] = {&dial.fajr, &dial.sunrise, &dial.dhuhr,
                                      &dial.asr,  &dial.maghrib, &dial.isha};
    std::array<Shown, 6> shown{};
    for (int i = 0; i < 6; ++i)
        shown[static_cast<std::size_t>(i)] = {ShownTimeValue(all[i]->hour),
                                              ShownTimeValue(all[i]->minute)};
    return shown;
}

TEST(CityDay, TheAddedMinutesMoveEachTimeOnTheDialAndTheClock) {
    const struct {
        const char* name;
        int city;
        GregorianDate date;
        std::array<std::int16_t, 6> adjust;
        std::array<Shown, 6> dial;  // Fajr to Isha
    } rows[] = {
        // Riyadh: 5:12 6:37 11:57 2:56 5:16 6:46 as computed. Isha takes its own minutes,
        // not Maghrib's.
        {"hours carried both ways",
         2,
         {1995, 1, 1},
         {-13, 30, 3, -30, 30, 14},
         {{{4, 59}, {7, 7}, {12, 0}, {2, 26}, {5, 46}, {7, 0}}}},
        // Makkah: Dhuhr at 12:35 moves past the dial's 12 to 1; at 12:04, back before it.
        {"past twelve",
         0,
         {2026, 2, 11},
         {0, 0, 30, 0, 0, 0},
         {{{5, 35}, {6, 55}, {1, 5}, {3, 53}, {6, 17}, {7, 47}}}},
        {"back before twelve",
         0,
         {2026, 11, 3},
         {0, 0, -30, 0, 0, 0},
         {{{5, 5}, {6, 25}, {11, 34}, {3, 21}, {5, 45}, {7, 15}}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Site plain = CitySite(row.city, 0);
        Site moved = plain;
        moved.adjustMinutes = row.adjust;
        const SiteDay before = PrayerDay(plain, row.date);
        const SiteDay after = PrayerDay(moved, row.date);
        EXPECT_EQ(ShownDial(after.dial), row.dial);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const int minutes = row.adjust[static_cast<std::size_t>(i)];
            // The clock and the instants move by the minutes too, so the reminders come then.
            EXPECT_EQ(after.minutes[i], before.minutes[i] + minutes);
            EXPECT_EQ(after.times[i], before.times[i] + Instant{minutes} * 60);
            const Shown shown = ShownDial(after.dial)[static_cast<std::size_t>(i)];
            EXPECT_GE(shown.hour, 1);
            EXPECT_LE(shown.hour, 12);
            EXPECT_EQ(shown.hour % 12 * 60 + shown.minute, after.minutes[i] % 720);
        }
    }
}

}  // namespace
}  // namespace vancal
