// The clock of the cities of vancal-facts: their own date and time of day at an instant, read
// through the system's time zone database.
#pragma once

#include <ctime>

#include "tools/facts/command.h"

namespace facts {

// The zone of the five cities of vancal::CityTable, all in Saudi Arabia, which keeps UTC+3
// all year; and that offset, for a system without the zone.
inline constexpr const char* CityZone = "Asia/Riyadh";
inline constexpr long CityZoneFallbackSeconds = 3L * 60 * 60;

// The date and time of day in `zone` at the instant `utc` (seconds since 1970-01-01 00:00
// UTC), from the zone's file in the time zone database ($TZDIR, else /usr/share/zoneinfo),
// read as the places' zones are; UTC shifted by `fallbackSeconds` when the database has no
// such zone. The process's own zone (TZ) is left alone.
LocalTime ZoneTime(std::time_t utc, const char* zone, long fallbackSeconds);

// The cities' date and time of day at the instant `utc`.
inline LocalTime CityTime(std::time_t utc) {
    return ZoneTime(utc, CityZone, CityZoneFallbackSeconds);
}

}  // namespace facts
