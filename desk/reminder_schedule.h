// When the companion reminds of a prayer: the next reminder after an instant, and which one
// is due when the companion wakes, so that one missed while asleep, or jumped over by a clock
// change, is never announced late.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "site/site.h"

namespace desk {

struct DeskSettings;  // desk_settings.h, which stands on this file

// The companion's prayer site and its day, from the site library.
using vancal::CitySite;
using vancal::Instant;
using vancal::PlaceSite;
using vancal::PrayerDay;
using vancal::Site;
using vancal::SiteClock;
using vancal::SiteClockAt;
using vancal::SiteDay;

// The longest lead an early reminder may take: two hours, as long as the evening's gap
// between Maghrib and Isha in Ramadan.
inline constexpr int MaxMinutesBefore = 120;

inline constexpr int FajrIndex = 0;
inline constexpr int DhuhrIndex = 2;
inline constexpr int MaghribIndex = 4;
// The Hijri month of the fast.
inline constexpr int RamadanMonth = 9;

enum class ReminderKind {
    Prayer,  // of one of the six times
    Suhoor,  // in Ramadan, of the end of the meal before the fast: Imsak
};

struct Reminder {
    int prayer;          // 0 Fajr … 5 Isha as TimeIndex orders them; Fajr for the suhoor's
    Instant prayerTime;  // the prayer's own instant, or Imsak's
    Instant remindAt;    // that, that less a lead, or a later instant it was snoozed to
    int minuteOfDay;     // prayerTime on the site's clock, [0, 1440) of `date`
    vancal::GregorianDate date;
    ReminderKind kind = ReminderKind::Prayer;
    bool snoozed = false;  // brought again by the user's asking
};

// Whether the day is a Friday, when Dhuhr is Friday's prayer.
bool IsFriday(vancal::GregorianDate date);

// The first reminder that falls strictly after `after`, under the settings: each prayer that
// is reminded of has one at its time and, when its minutes before are above 0, an early one
// that far ahead of it (a Friday's Dhuhr the Friday lead); each Ramadan day may have the
// suhoor's. Nothing when every reminder is off.
std::optional<Reminder> FirstReminderAfter(const Site& site, const DeskSettings& settings,
                                           Instant after);

// The next prayer strictly after `now` (at a prayer's own minute, the one after it), with
// the whole minutes from now's minute to it, as the site's clock counts them. Sunrise is no
// prayer: it is never the next.
struct NextPrayer {
    Reminder prayer;
    int minutesLeft;  // [1, 24 * 60]
};
NextPrayer NextPrayerAfter(const Site& site, Instant now);

// Ramadan's two times of the fast still to come from `now`, each when it falls on a day of
// Ramadan: Imsak, `imsakMinutes` before Fajr, and iftar at Maghrib. Either is missing outside
// Ramadan; on its eve the first day's already show.
struct FastTimes {
    std::optional<NextPrayer> imsak;
    std::optional<NextPrayer> iftar;
};
FastTimes FastTimesAfter(const Site& site, int imsakMinutes, Instant now);

// The companion's reminders between wakes: each wake says which reminder to announce now,
// if any, and when the next one falls.
class ReminderSchedule {
  public:
    // How late a reminder may still be announced: a timer fires a moment after its time,
    // but a reminder missed by more, while the machine slept or the clock jumped, is left.
    static constexpr Instant Grace = 60;

    struct Step {
        std::vector<Reminder> announce;  // in their order; two may fall at one instant
        std::optional<Reminder> next;    // the first reminder after now, a snoozed one too
    };
    Step Wake(const Site& site, const DeskSettings& settings, Instant now);

    // Brings `reminder` again at `at`, once, under the same rule of never late.
    void Snooze(Reminder reminder, Instant at);

  private:
    // The latest reminder announced; once the clock is set back before it, it is due again.
    Instant announced_ = std::numeric_limits<Instant>::min();
    std::vector<Reminder> snoozed_;
};

}  // namespace desk
