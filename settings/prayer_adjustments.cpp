// Reading and writing the minutes added to the prayer times.
#include "settings/prayer_adjustments.h"

#include <string>

#include "settings/bounded_number.h"
#include "settings/prayer_keys.h"

namespace vancal {

PrayerAdjustments ReadPrayerAdjustments(const char* fileName) {
    PrayerAdjustments minutes{};
    for (int i = 0; i < world::TimeCount; ++i) {
        const std::string key = PrayerKey(i, AdjustKeySuffix);
        minutes[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            ReadBoundedNumber(DeskSectionName, key.c_str(), -MaxAdjustMinutes, MaxAdjustMinutes,
                              fileName)
                .value_or(0));
    }
    return minutes;
}

void AddAdjustmentEntries(const PrayerAdjustments& minutes,
                          std::vector<platform::ProfileEntry>& entries) {
    for (int i = 0; i < world::TimeCount; ++i)
        entries.push_back(
            {PrayerKey(i, AdjustKeySuffix), std::to_string(minutes[static_cast<std::size_t>(i)])});
}

}  // namespace vancal
