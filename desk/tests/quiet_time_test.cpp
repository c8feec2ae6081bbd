// Silence during prayer: which instants fall in the quiet after a prayer's time.
#include "desk/quiet_time.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

// Riyadh, 1 January 1995 (UTC+3): Fajr 05:12, sunrise 06:37, Dhuhr 11:57, Asr 14:56,
// Maghrib 17:16, Isha 18:46.
constexpr Instant Day = 788918400;
constexpr Instant At(int hour, int minute, int second = 0) {
    return Day + Instant{hour - 3} * 3600 + Instant{minute} * 60 + second;
}

TEST(QuietAt, HoldsFromEachPrayersTimeForItsMinutes) {
    const struct {
        const char* name;
        int minutes;
        Instant now;
        std::optional<Quiet> quiet;
    } rows[] = {
        {"a second before Maghrib", 10, At(17, 15, 59), std::nullopt},
        {"at Maghrib", 10, At(17, 16), Quiet{At(17, 16), At(17, 26)}},
        {"its last second", 10, At(17, 25, 59), Quiet{At(17, 16), At(17, 26)}},
        {"over", 10, At(17, 26), std::nullopt},
        {"none at sunrise", 10, At(6, 40), std::nullopt},
        {"never with 0 minutes", 0, At(17, 16), std::nullopt},
        {"the longest: an hour", 500, At(19, 15), Quiet{At(18, 46), At(19, 46)}},
        {"Maghrib's hour is over before Isha", 60, At(18, 20), std::nullopt},
        {"Isha's last second", 60, At(19, 45, 59), Quiet{At(18, 46), At(19, 46)}},
    };
    const Site riyadh = CitySite(2, 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<Quiet> quiet = QuietAt(riyadh, row.minutes, row.now);
        ASSERT_EQ(quiet.has_value(), row.quiet.has_value());
        if (quiet) {
            EXPECT_EQ(quiet->from, row.quiet->from);
            EXPECT_EQ(quiet->until, row.quiet->until);
        }
    }
}

}  // namespace
}  // namespace desk
