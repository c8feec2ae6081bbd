// What the companion says, in UTF-8 for the desktop and in the user's language: the tray's
// tooltip, a reminder's notification, and the Hijri day the icon shows.
#pragma once

#include <string>

#include "desk/hour_clock.h"
#include "desk/reminder_schedule.h"

namespace desk {

// The site's name: a place's as stored, a city's in the user's language.
std::string SiteName(const Site& site);

// A time of the site's clock, [0, 1440) minutes after its midnight: "17:16" on the 24-hour
// clock, "05:16 PM" ("05:16 م") on the 12-hour clock, which always says the half of the day.
std::string ClockTimeText(int minuteOfDay, HourClock clock);

// "in 12 minutes" ("بعد 12 دقيقة"), with the noun the language takes after the number.
std::string MinutesLeftText(int minutes);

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

// The alert's actions: "Stop" stops its sound, "Remind me in 5 minutes" snoozes it; and the
// tray menu's "Stop the sound" while a sound plays.
std::string StopActionText();
std::string SnoozeText(int minutes);
std::string StopSoundText();

}  // namespace desk
