// vancal-facts: the calendar engine on the command line, for people, scripts and status bars.
#pragma once

#include <cstdio>

#include "engine/calendar.h"

namespace facts {

// The local clock's reading: the date used when no date is given, and the time of day from
// which the next prayer is found.
struct LocalTime {
    vancal::GregorianDate date;
    int hour;    // 0 to 23
    int minute;  // 0 to 59
};

// Runs the command with its arguments (without the program name), writing results to `out`
// and one-line errors to `err`. Returns the exit status: 0 on success, 2 for a bad command
// line or date.
int RunFacts(int argc, const char* const* argv, LocalTime now, std::FILE* out, std::FILE* err);

}  // namespace facts
