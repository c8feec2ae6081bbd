// When the companion reminds of a prayer.
#include "desk/reminder_schedule.h"

#include <algorithm>

#include "texts/prayer_names.h"

namespace desk {

Reminder FirstReminderAfter(const Site& site, int minutesBefore, Instant after) {
    const Instant lead = Instant{std::clamp(minutesBefore, 0, 120)} * 60;
    // A reminder after `after` belongs to a prayer after after + lead: the site's day then,
    // or the next (its last prayer may be past). The day before covers a clock with a
    // prayer before midnight that moves past it.
    vancal::GregorianDate date = SiteClockAt(site, after + lead).date;
    date = vancal::FromDayNumber(vancal::ToDayNumber(date) - 1);
    for (int d = 0; d < 3; ++d, date = vancal::NextDay(date)) {
        const SiteDay day = PrayerDay(site, date);
        for (int i = 0; i < 6; ++i) {
            if (i == vancal::SunriseTimeIndex || !day.found[i] || day.times[i] - lead <= after)
                continue;
            // A place's Isha may fall after the next midnight: it is that day's.
            const int m = day.minutes[i];
            const int daysOn = (m < 0 ? m - 1439 : m) / 1440;
            return {i, day.times[i], day.times[i] - lead, day.minutes[i] - daysOn * 1440,
                    vancal::FromDayNumber(vancal::ToDayNumber(date) + daysOn)};
        }
    }
    // Unreachable: every day has its noon, Dhuhr, so the third day holds one after `after`.
    return {};
}

NextPrayer NextPrayerAfter(const Site& site, Instant now) {
    const Reminder next = FirstReminderAfter(site, 0, now);
    const Instant minuteStart = now - (now % 60 + 60) % 60;
    return {next, static_cast<int>((next.prayerTime - minuteStart) / 60)};
}

ReminderSchedule::Step ReminderSchedule::Wake(const Site& site, int minutesBefore, Instant now) {
    if (announced_ > now) announced_ = std::numeric_limits<Instant>::min();
    Step step{std::nullopt, FirstReminderAfter(site, minutesBefore, now)};
    const Reminder recent =
        FirstReminderAfter(site, minutesBefore, std::max(now - Grace, announced_));
    if (recent.remindAt <= now) {
        step.announce = recent;
        announced_ = recent.remindAt;
    }
    return step;
}

}  // namespace desk
