// The six prayer times of a day placed on the 24-hour clock.
#include "prayer/day_minutes.h"

#include "prayer/time_texts.h"

namespace vancal {

void MinutesOfDay(const PrayerTimes& times, int (&minutes)[6]) noexcept {
    const PrayerTime* const all[6] = {&times.fajr, &times.sunrise, &times.dhuhr,
                                      &times.asr,  &times.maghrib, &times.isha};
    int previous = 0;
    for (int i = 0; i < 6; ++i) {
        int value = ShownTimeValue(all[i]->hour) % 12 * 60 + ShownTimeValue(all[i]->minute);
        while (value < previous)
            value += 12 * 60;
        minutes[i] = previous = value;
    }
}

}  // namespace vancal
