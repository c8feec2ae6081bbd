// The prayer-time line of the place beyond the five cities, as the card shows it.
#pragma once

#include <cstdint>

#include "engine/calendar.h"
#include "prayer/time_texts.h"
#include "prayer/world/zone.h"
#include "settings/prayer_place.h"

namespace vancal {

// The six times of `date` at the place, on the 12-hour dial of the place's own clock (summer
// time included), laid out as FormatPrayerTimes lays out the cities' line; a time that does
// not happen that day is a dash. The Hijri month of umm-al-qura's Ramadan rule is the one
// shown under the moon-sighting adjustment `hijriAdjust`.
void FormatPlacePrayerTimes(const PrayerPlace& place, const world::Zone& zone, GregorianDate date,
                            std::int16_t hijriAdjust, PrayerTimesText& line);

}  // namespace vancal
