// What the parts of vancal-facts share: the clock's reading, the stored settings and the
// exit statuses.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/calendar.h"
#include "month/month_days.h"
#include "settings/stored_site.h"
#include "site/site.h"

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

// A month's timetable to write as a PDF (--month with --pdf).
struct MonthPdfJob {
    vancal::MonthRequest month;
    vancal::Site site;
    vancal::GregorianDate today;  // the site's own date, marked when the month holds it
    std::string_view path;
};

// Writes the job's PDF and returns the exit status, after one line on `err` when it fails.
// The command itself draws no PDF, so that it needs no graphics library to start: the
// program gives it the writer.
using MonthPdfWriter = int (*)(const MonthPdfJob& job, std::FILE* err);

// Exit statuses of the command.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitWriteFailed = 1;      // the output could not be written
inline constexpr int ExitBadCommandLine = 2;   // a bad command line or date
inline constexpr int ExitNoPlaceDatabase = 3;  // the city database is missing or broken

}  // namespace facts
