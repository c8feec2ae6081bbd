// Entry of vancal-facts: the clock's reading and the stored settings, then the command line.
#include <ctime>

#include "engine/date_reading.h"
#include "settings/hijri_adjust.h"
#include "settings/stored_site.h"
#include "texts/translation.h"
#include "tools/facts/facts_cli.h"

int main(int argc, char** argv) {
    vancal::StartTranslation();
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    const facts::Clock now{{vancal::DateOfClockFields(local), local.tm_hour, local.tm_min},
                           seconds};
    const facts::StoredSettings stored{vancal::ReadHijriAdjust(), vancal::ReadStoredSite()};
    return facts::RunFacts(argc - 1, argv + 1, now, stdout, stderr, stored);
}
