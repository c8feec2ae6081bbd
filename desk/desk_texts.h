// What the companion says, in UTF-8 for the desktop: the tray's tooltip, a reminder's
// notification, and the Hijri day the icon shows.
#pragma once

#include <string>

#include "desk/hour_clock.h"
#include "desk/reminder_schedule.h"

namespace desk {

// The site's name, UTF-8: a place's as stored, a city's without the tatweel that stretches
// it on the card.
std::string SiteName(const Site& site);

// A time of the site's clock, [0, 1440) minutes after its midnight: "17:16" on the 24-hour
// clock, "05:16 م" on the 12-hour clock, which always says the half of the day (ص before
// noon, م from noon on).
std::string ClockTimeText(int minuteOfDay, HourClock clock);

// "بعد 12 دقيقة", with the noun Arabic takes after the number.
std::string MinutesLeftText(int minutes);

// The noun that follows the figure `minutes` when the figure is written: "دقائق" for 3 to 10,
// "دقيقة" otherwise.
std::string MinutesAfterNumber(int minutes);

// The day of the Hijri month shown for `date` under the site's adjustment, 0 without one.
int HijriDayOf(const Site& site, vancal::GregorianDate date);

// Three lines: the weekday and the Hijri date, the Gregorian date, and the next prayer with
// its time, the minutes left and the site, Friday's noon prayer by its own name. In Ramadan,
// and on its eve, Imsak (`imsakMinutes` before Fajr) and iftar follow, each with its time
// and the minutes left.
std::string TooltipText(const Site& site, Instant now, HourClock clock, int imsakMinutes);

// Where the site came from when the companion found it rather than the user choosing it.
enum class FoundBy { TimeZone, LocationService };

// The lines the tooltip ends with after the companion found the site: where it thinks the
// user is, by what, and how to change it.
std::string FoundSiteText(FoundBy by, const std::string& name);

struct NotificationText {
    std::string summary;  // the prayer's name, and the minutes left when reminded before it
    std::string body;     // its time and the site
};
// The early reminder of a prayer says how long before it comes; the one at its time says
// that it has come. Friday's noon prayer is named as Friday's; the suhoor's reminder is of
// Imsak.
NotificationText ReminderText(const Site& site, const Reminder& reminder, HourClock clock);

// The alert's actions: "إيقاف" stops its sound, "ذكّرني بعد 5 دقائق" snoozes it; and the tray
// menu's "إيقاف الصوت" while a sound plays.
std::string StopActionText();
std::string SnoozeText(int minutes);
std::string StopSoundText();

}  // namespace desk
