// vancal-facts: the calendar engine on the command line, for people, scripts and status bars.
#pragma once

#include <cstdio>

#include "engine/calendar.h"

namespace facts {

// Runs the command with its arguments (without the program name), writing results to `out`
// and one-line errors to `err`. `today` is the date used when no date is given.
// Returns the exit status: 0 on success, 2 for a bad command line or date.
int RunFacts(int argc, const char* const* argv, vancal::GregorianDate today, std::FILE* out,
             std::FILE* err);

}  // namespace facts
