// The clock of the cities of vancal-facts.
#include "tools/facts/city_clock.h"

#include "engine/date_reading.h"
#include "prayer/world/zone.h"

namespace facts {

LocalTime ZoneTime(std::time_t utc, const char* zone, long fallbackSeconds) {
    const std::optional<world::Zone> found = world::Zone::Named(zone);
    const std::time_t shifted = utc + (found ? found->OffsetAt(utc) : fallbackSeconds);
    std::tm fields{};
    gmtime_r(&shifted, &fields);
    return {vancal::DateOfClockFields(fields), fields.tm_hour, fields.tm_min};
}

}  // namespace facts
