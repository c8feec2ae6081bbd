// When the companion reminds of a prayer.
#include "desk/reminder_schedule.h"

#include <algorithm>
#include <array>

#include "desk/desk_settings.h"
#include "texts/prayer_names.h"

namespace desk {

namespace {

// Which reminders come, read once from the settings: the leads in seconds, -1 for none.
struct Rules {
    std::array<Instant, PrayerCount> atTime{};  // 0 or -1: the reminder at the time
    std::array<Instant, PrayerCount> early{};   // the early reminder's lead, or -1
    Instant fridayEarly = -1;                   // Dhuhr's early one on a Friday, or -1
    Instant imsak = 0;                          // Imsak's distance before Fajr
    Instant suhoor = -1;                        // the suhoor's lead before Imsak, or -1
};

Instant Lead(int minutes) {
    return Instant{std::clamp(minutes, 0, MaxMinutesBefore)} * 60;
}

Rules RulesOf(const DeskSettings& settings) {
    Rules rules;
    for (std::size_t i = 0; i < PrayerCount; ++i) {
        const PrayerSettings& prayer = settings.prayers[i];
        rules.atTime[i] = prayer.remind ? 0 : -1;
        rules.early[i] =
            prayer.remind && prayer.minutesBefore > 0 ? Lead(prayer.minutesBefore) : -1;
    }
    if (settings.prayers[DhuhrIndex].remind && settings.fridayMinutesBefore > 0)
        rules.fridayEarly = Lead(settings.fridayMinutesBefore);
    rules.imsak = Lead(settings.imsakMinutes);
    if (settings.suhoorReminder) rules.suhoor = Lead(settings.suhoorMinutesBefore);
    return rules;
}

// The five prayers at their times: the next prayer's rule.
Rules PrayersOnly() {
    Rules rules;
    rules.atTime.fill(0);
    rules.atTime[vancal::SunriseTimeIndex] = -1;
    rules.early.fill(-1);
    return rules;
}

// How far before its day's times a reminder may fall.
Instant LongestLead(const Rules& rules) {
    Instant longest = *std::max_element(rules.early.begin(), rules.early.end());
    longest = std::max(longest, rules.fridayEarly);
    if (rules.suhoor >= 0) longest = std::max(longest, rules.imsak + rules.suhoor);
    return std::max<Instant>(longest, 0);
}

// The reminders of the three days around `after` + the longest lead, in the order they fall
// (at one instant, the earlier prayer's first): with a lead of at most four hours these hold
// every reminder from `after` to the next day's noon.
std::vector<Reminder> RemindersAround(const Site& site, const Rules& rules, Instant after) {
    // The day before covers a clock with a prayer before midnight that moves past it.
    vancal::GregorianDate date = SiteClockAt(site, after + LongestLead(rules)).date;
    date = vancal::FromDayNumber(vancal::ToDayNumber(date) - 1);
    std::vector<Reminder> reminders;
    for (int d = 0; d < 3; ++d, date = vancal::NextDay(date)) {
        const SiteDay day = PrayerDay(site, date);
        for (int i = 0; i < PrayerCount; ++i) {
            const auto rule = static_cast<std::size_t>(i);
            if (!day.found[i] || rules.atTime[rule] < 0) continue;
            // A place's Isha may fall after the next midnight: it is that day's.
            const Reminder atTime{i, day.times[i], day.times[i], vancal::LocalMinuteOf(day, i),
                                  vancal::LocalDateOf(day, i)};
            reminders.push_back(atTime);
            const Instant lead =
                i == DhuhrIndex && IsFriday(atTime.date) ? rules.fridayEarly : rules.early[rule];
            if (lead > 0) {
                Reminder early = atTime;
                early.remindAt -= lead;
                reminders.push_back(early);
            }
        }
        if (rules.suhoor >= 0 && day.hijriMonth == RamadanMonth && day.found[FajrIndex]) {
            const Instant imsak = day.times[FajrIndex] - rules.imsak;
            const SiteClock clock = SiteClockAt(site, imsak);
            reminders.push_back({FajrIndex, imsak, imsak - rules.suhoor, clock.minuteOfDay,
                                 clock.date, ReminderKind::Suhoor});
        }
    }
    std::stable_sort(reminders.begin(), reminders.end(), [](const Reminder& a, const Reminder& b) {
        return a.remindAt != b.remindAt ? a.remindAt < b.remindAt : a.prayerTime < b.prayerTime;
    });
    return reminders;
}

std::optional<Reminder> FirstAfter(const Site& site, const Rules& rules, Instant after) {
    for (const Reminder& reminder : RemindersAround(site, rules, after)) {
        if (reminder.remindAt > after) return reminder;
    }
    return std::nullopt;
}

NextPrayer CountedFrom(const Reminder& reminder, Instant now) {
    const Instant minuteStart = now - (now % 60 + 60) % 60;
    return {reminder, static_cast<int>((reminder.prayerTime - minuteStart) / 60)};
}

}  // namespace

bool IsFriday(vancal::GregorianDate date) {
    return vancal::WeekdayOf(vancal::ToDayNumber(date)) == 6;
}

std::optional<Reminder> FirstReminderAfter(const Site& site, const DeskSettings& settings,
                                           Instant after) {
    return FirstAfter(site, RulesOf(settings), after);
}

NextPrayer NextPrayerAfter(const Site& site, Instant now) {
    // Every day has its noon, Dhuhr, so the three days hold one after `now`.
    return CountedFrom(*FirstAfter(site, PrayersOnly(), now), now);
}

FastTimes FastTimesAfter(const Site& site, int imsakMinutes, Instant now) {
    FastTimes fast;
    const Instant imsakLead = Lead(imsakMinutes);
    vancal::GregorianDate date = SiteClockAt(site, now).date;
    for (int d = 0; d < 2; ++d, date = vancal::NextDay(date)) {
        const SiteDay day = PrayerDay(site, date);
        if (day.hijriMonth != RamadanMonth) continue;
        const Instant imsak = day.times[FajrIndex] - imsakLead;
        if (!fast.imsak && day.found[FajrIndex] && imsak > now) {
            const SiteClock clock = SiteClockAt(site, imsak);
            fast.imsak = CountedFrom(
                {FajrIndex, imsak, imsak, clock.minuteOfDay, clock.date, ReminderKind::Suhoor},
                now);
        }
        const Instant maghrib = day.times[MaghribIndex];
        if (!fast.iftar && day.found[MaghribIndex] && maghrib > now) {
            fast.iftar = CountedFrom({MaghribIndex, maghrib, maghrib,
                                      vancal::LocalMinuteOf(day, MaghribIndex), day.date},
                                     now);
        }
    }
    return fast;
}

ReminderSchedule::Step ReminderSchedule::Wake(const Site& site, const DeskSettings& settings,
                                              Instant now) {
    if (announced_ > now) announced_ = std::numeric_limits<Instant>::min();
    const Rules rules = RulesOf(settings);
    Step step{{}, FirstAfter(site, rules, now)};
    const Instant since = std::max(now - Grace, announced_);
    for (const Reminder& reminder : RemindersAround(site, rules, since)) {
        if (reminder.remindAt > since && reminder.remindAt <= now)
            step.announce.push_back(reminder);
    }
    if (!step.announce.empty()) announced_ = step.announce.back().remindAt;
    // A snooze comes once: at its time, or a moment after; one slept through is left.
    std::erase_if(snoozed_, [&](const Reminder& reminder) {
        if (reminder.remindAt > now) return false;
        if (reminder.remindAt > now - Grace) step.announce.push_back(reminder);
        return true;
    });
    for (const Reminder& reminder : snoozed_) {
        if (!step.next || reminder.remindAt < step.next->remindAt) step.next = reminder;
    }
    return step;
}

void ReminderSchedule::Snooze(Reminder reminder, Instant at) {
    reminder.remindAt = at;
    reminder.snoozed = true;
    snoozed_.push_back(reminder);
}

}  // namespace desk
