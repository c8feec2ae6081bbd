// vancal-facts: the calendar engine on the command line, for people, scripts and status bars.
#pragma once

#include <cstdio>

#include "tools/facts/command.h"

namespace facts {

// Runs the command with its arguments (without the program name), writing results to `out`
// and one-line errors to `err`. Returns the exit status: 0 on success, 1 when writing to
// `out` failed (after one line on `err` naming the error; nothing more is written to `out`
// after the first failure), 2 for a bad command line or date or a place name that matches
// nothing, 3 when the city database cannot be read. A month's PDF is written by `pdf`; without
// one, --pdf is refused.
int RunFacts(int argc, const char* const* argv, const Clock& now, std::FILE* out, std::FILE* err,
             const StoredSettings& stored = {}, MonthPdfWriter pdf = nullptr);

}  // namespace facts
