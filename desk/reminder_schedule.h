// When the companion reminds of a prayer: the next reminder after an instant, and which one
// is due when the companion wakes, so that one missed while asleep, or jumped over by a clock
// change, is never announced late.
#pragma once

#include <limits>
#include <vector>

#include "site/site.h"

namespace desk {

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

struct Reminder {
    int prayer;          // 0 Fajr, 2 Dhuhr, 3 Asr, 4 Maghrib, 5 Isha: never sunrise
    Instant prayerTime;  // the prayer's own instant
    Instant remindAt;    // that, or that less the minutes before for the early reminder
    int minuteOfDay;     // the prayer's time on the site's clock, [0, 1440) of `date`
    vancal::GregorianDate date;
};

// The first reminder that falls strictly after `after`. Each of the five prayers has one at
// its time and, when `minutesBefore` (0 to MaxMinutesBefore) is above 0, an early one that far
// ahead of it.
Reminder FirstReminderAfter(const Site& site, int minutesBefore, Instant after);

// The next prayer strictly after `now` (at a prayer's own minute, the one after it), with
// the whole minutes from now's minute to it, as the site's clock counts them.
struct NextPrayer {
    Reminder prayer;
    int minutesLeft;  // [1, 24 * 60]
};
NextPrayer NextPrayerAfter(const Site& site, Instant now);

// The companion's reminders between wakes: each wake says which reminder to announce now,
// if any, and when the next one falls.
class ReminderSchedule {
  public:
    // How late a reminder may still be announced: a timer fires a moment after its time,
    // but a reminder missed by more, while the machine slept or the clock jumped, is left.
    static constexpr Instant Grace = 60;

    struct Step {
        std::vector<Reminder> announce;  // in their order; two may fall at one instant
        Reminder next;                   // the first reminder after now
    };
    Step Wake(const Site& site, int minutesBefore, Instant now);

  private:
    // The latest reminder announced; once the clock is set back before it, it is due again.
    Instant announced_ = std::numeric_limits<Instant>::min();
};

}  // namespace desk
