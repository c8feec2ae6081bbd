// The companion's settings, in a section of its own of the shared settings file, and the
// site it reads from the saver's section.
#pragma once

#include "desk/hour_clock.h"
#include "desk/reminder_schedule.h"

namespace desk {

inline constexpr const char* DeskSectionName = "VanCal.Desk";

struct DeskSettings {
    bool reminders = true;  // a notification at each of the five prayers
    int minutesBefore = 0;  // 0 to MaxMinutesBefore: how long before the prayer it comes early
    bool sound = false;     // a sound with it
    // How the tooltip and the reminders write times; unset in the file, the locale's clock.
    HourClock hourClock = HourClock::TwentyFour;

    friend bool operator==(const DeskSettings&, const DeskSettings&) = default;
};

// Keys that are missing or hold no valid value read as the defaults above, the clock as
// LocaleHourClock() gives it.
DeskSettings ReadDeskSettings();
// Stores them all; false when one could not be written (the others may have been).
bool WriteDeskSettings(const DeskSettings& settings);

// The saver's city (COUNTRY) or stored place, and its moon-sighting adjustment; a place that
// cannot be read, or whose zone the system lacks, stands as Riyadh, as the card takes it.
Site ReadSite();

}  // namespace desk
