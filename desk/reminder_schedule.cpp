// When the companion reminds of a prayer.
#include "desk/reminder_schedule.h"

#include <algorithm>

#include "texts/prayer_names.h"

namespace desk {

namespace {

// The reminders of the three days around `after` + the lead, in the order they fall (at one
// instant, the earlier prayer's first): with a lead of at most two hours these hold every
// reminder from `after` to the next day's noon.
std::vector<Reminder> RemindersAround(const Site& site, int minutesBefore, Instant after) {
    const Instant lead = Instant{std::clamp(minutesBefore, 0, MaxMinutesBefore)} * 60;
    // The day before covers a clock with a prayer before midnight that moves past it.
    vancal::GregorianDate date = SiteClockAt(site, after + lead).date;
    date = vancal::FromDayNumber(vancal::ToDayNumber(date) - 1);
    std::vector<Reminder> reminders;
    for (int d = 0; d < 3; ++d, date = vancal::NextDay(date)) {
        const SiteDay day = PrayerDay(site, date);
        for (int i = 0; i < 6; ++i) {
            if (i == vancal::SunriseTimeIndex || !day.found[i]) continue;
            // A place's Isha may fall after the next midnight: it is that day's.
            const int m = day.minutes[i];
            const int daysOn = (m < 0 ? m - 1439 : m) / 1440;
            const Reminder atTime{i, day.times[i], day.times[i], m - daysOn * 1440,
                                  vancal::FromDayNumber(vancal::ToDayNumber(date) + daysOn)};
            reminders.push_back(atTime);
            if (lead > 0) {
                Reminder early = atTime;
                early.remindAt -= lead;
                reminders.push_back(early);
            }
        }
    }
    std::stable_sort(reminders.begin(), reminders.end(), [](const Reminder& a, const Reminder& b) {
        return a.remindAt != b.remindAt ? a.remindAt < b.remindAt : a.prayerTime < b.prayerTime;
    });
    return reminders;
}

}  // namespace

Reminder FirstReminderAfter(const Site& site, int minutesBefore, Instant after) {
    for (const Reminder& reminder : RemindersAround(site, minutesBefore, after)) {
        if (reminder.remindAt > after) return reminder;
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
    Step step{{}, FirstReminderAfter(site, minutesBefore, now)};
    const Instant since = std::max(now - Grace, announced_);
    for (const Reminder& reminder : RemindersAround(site, minutesBefore, since)) {
        if (reminder.remindAt > since && reminder.remindAt <= now)
            step.announce.push_back(reminder);
    }
    if (!step.announce.empty()) announced_ = step.announce.back().remindAt;
    return step;
}

}  // namespace desk
