// Entry of vancal-facts: today's date from the local clock, then the command line.
#include <ctime>

#include "tools/facts/facts_cli.h"

int main(int argc, char** argv) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const vancal::GregorianDate today{static_cast<std::int16_t>(local.tm_year + 1900),
                                      static_cast<std::int16_t>(local.tm_mon + 1),
                                      static_cast<std::int16_t>(local.tm_mday)};
    return facts::RunFacts(argc - 1, argv + 1, today, stdout, stderr);
}
