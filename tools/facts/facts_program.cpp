// The start of a vancal-facts program.
#include "tools/facts/facts_program.h"

#include <ctime>

#include "engine/date_reading.h"
#include "settings/hijri_adjust.h"
#include "settings/stored_site.h"
#include "texts/translation.h"
#include "tools/facts/facts_cli.h"

namespace facts {

int RunFactsProgram(int argc, char** argv, MonthPdfWriter pdf) {
    vancal::StartTranslation();
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    const Clock now{{vancal::DateOfClockFields(local), local.tm_hour, local.tm_min}, seconds};
    const StoredSettings stored{vancal::ReadHijriAdjust(), vancal::ReadStoredSite()};
    return RunFacts(argc - 1, argv + 1, now, stdout, stderr, stored, pdf);
}

}  // namespace facts
