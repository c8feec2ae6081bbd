// What the parts of vancal-facts share: the clock's reading, the stored settings and the
// exit statuses.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <utility>

#include "engine/calendar.h"
#include "settings/stored_site.h"

namespace facts {

// A clock's reading: a date and a time of day.
struct LocalTime {
    vancal::GregorianDate date;
    int hour;    // 0 to 23
    int minute;  // 0 to 59
};

// The moment the command runs, read once at its start.
struct Clock {
    // The machine's own clock: its date is the day described when no date is given.
    LocalTime local;
    // The same moment in seconds since 1970-01-01 00:00 UTC, from which --next reads the
    // city's own clock.
    std::time_t utc;
};

// What the command takes from the shared settings file when its command line does not say.
struct StoredSettings {
    // Made from the adjustment alone where the site does not matter.
    StoredSettings(std::int16_t adjust = 0, std::optional<vancal::StoredSite> stored = {})
        : hijriAdjust(adjust), site(std::move(stored)) {}

    std::int16_t hijriAdjust;  // the moon-sighting adjustment, -2 to 2
    // The city or place of the saver's settings, for --stored; without it, the default city,
    // as a missing settings file gives.
    std::optional<vancal::StoredSite> site;
};

// Exit statuses of the command.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitWriteFailed = 1;      // the output could not be written
inline constexpr int ExitBadCommandLine = 2;   // a bad command line or date
inline constexpr int ExitNoPlaceDatabase = 3;  // the city database is missing or broken

}  // namespace facts
