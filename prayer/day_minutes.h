// The six prayer times of a day placed on the 24-hour clock.
#pragma once

#include "prayer/prayer_times.h"

namespace vancal {

// The six times as minutes after midnight, Fajr first, each as the card shows it (hour and
// minute cut toward zero). The dial hides morning and afternoon; the times follow each other
// through the day, which places each on the clock: [0, 6 * 720) for the five cities.
void MinutesOfDay(const PrayerTimes& times, int (&minutes)[6]) noexcept;

}  // namespace vancal
