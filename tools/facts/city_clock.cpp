// The clock of the cities of vancal-facts.
#include "tools/facts/city_clock.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/date_reading.h"

namespace facts {
namespace {

// Whether the C library will find the zone's file: under TZDIR when it is set, else in the
// system's folder. A zone it cannot find it reads as UTC, without a word.
bool ZoneInDatabase(const char* zone) {
    const char* folder = std::getenv("TZDIR");
    std::string path = folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo";
    path += '/';
    path += zone;
    return access(path.c_str(), R_OK) == 0;
}

LocalTime FromFields(const std::tm& fields) {
    return {vancal::DateOfClockFields(fields), fields.tm_hour, fields.tm_min};
}

}  // namespace

LocalTime ZoneTime(std::time_t utc, const char* zone, long fallbackSeconds) {
    std::tm fields{};
    if (ZoneInDatabase(zone)) {
        const char* processZone = std::getenv("TZ");
        const std::optional<std::string> saved =
            processZone != nullptr ? std::optional<std::string>(processZone) : std::nullopt;
        setenv("TZ", (":" + std::string(zone)).c_str(), 1);
        tzset();
        const bool converted = localtime_r(&utc, &fields) != nullptr;
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        if (converted) return FromFields(fields);
    }
    const std::time_t shifted = utc + fallbackSeconds;
    gmtime_r(&shifted, &fields);
    return FromFields(fields);
}

}  // namespace facts
