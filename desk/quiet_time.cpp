// Silence during prayer.
#include "desk/quiet_time.h"

#include <algorithm>

#include "texts/prayer_names.h"

namespace desk {

std::optional<Quiet> QuietAt(const Site& site, int silenceMinutes, Instant now) {
    const Instant length = Instant{std::clamp(silenceMinutes, 0, MaxSilenceMinutes)} * 60;
    std::optional<Quiet> quiet;
    if (length == 0) return quiet;
    // The day before holds a place's Isha after midnight, and a quiet across midnight.
    vancal::GregorianDate date = SiteClockAt(site, now).date;
    date = vancal::FromDayNumber(vancal::ToDayNumber(date) - 1);
    for (int d = 0; d < 2; ++d, date = vancal::NextDay(date)) {
        const SiteDay day = PrayerDay(site, date);
        for (int i = 0; i < 6; ++i) {
            if (i == vancal::SunriseTimeIndex || !day.found[i]) continue;
            const Quiet of{day.times[i], day.times[i] + length};
            if (of.from <= now && now < of.until && (!quiet || of.from > quiet->from)) quiet = of;
        }
    }
    return quiet;
}

}  // namespace desk
