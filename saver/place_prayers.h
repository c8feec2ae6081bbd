// The prayer-time line of the place beyond the five cities, as the card shows it.
#pragma once

#include "prayer/time_texts.h"
#include "site/site.h"

namespace vancal {

// The place's six times of the day, on the 12-hour dial of the place's own clock (summer
// time included), laid out as FormatPrayerTimes lays out the cities' line; a time that does
// not happen that day is a dash.
void FormatPlacePrayerTimes(const SiteDay& day, PrayerTimesText& line);

}  // namespace vancal
