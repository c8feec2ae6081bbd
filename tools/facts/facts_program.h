// The start of a vancal-facts program: the clock read once, the stored settings, then the
// command line with the program's PDF writer.
#pragma once

#include "tools/facts/command.h"

namespace facts {

int RunFactsProgram(int argc, char** argv, MonthPdfWriter pdf);

}  // namespace facts
