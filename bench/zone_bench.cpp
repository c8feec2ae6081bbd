// zone-bench: a time zone's offset looked up day after day, as the prayer times, the desk
// and vancal-facts do, and reading a zone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "prayer/world/zone.h"

namespace {

constexpr std::int64_t Day = 86400;
constexpr std::int64_t Days = std::int64_t{100} * 365;  // the days looked up in turn

const std::vector<world::Zone>& Zones() {
    static const std::vector<world::Zone> zones = [] {
        std::vector<world::Zone> found;
        for (const char* name :
             {"Europe/London", "America/New_York", "Australia/Sydney", "Asia/Riyadh",
              "Asia/Kolkata", "Australia/Lord_Howe", "America/Sao_Paulo", "Asia/Tehran"}) {
            std::optional<world::Zone> zone = world::Zone::Named(name);
            if (!zone) {
                std::fprintf(stderr, "zone-bench: no zone %s\n", name);
                std::exit(1);
            }
            found.push_back(*zone);
        }
        return found;
    }();
    return zones;
}

// 1 January of a Gregorian year, 0h UTC, in seconds since 1970.
std::int64_t YearStart(std::int64_t year) {
    return (year - 1970) * 365 * Day +
           ((year - 1969) / 4 - (year - 1901) / 100 + (year - 1601) / 400) * Day;
}

// Noon UTC of each day of 100 years from the argument's, in each zone in turn.
void OffsetPerDay(benchmark::State& state) {
    const std::vector<world::Zone>& zones = Zones();
    const std::int64_t start = YearStart(state.range(0)) + Day / 2;
    std::int64_t day = 0;
    for (auto _ : state) {
        for (const world::Zone& zone : zones)
            benchmark::DoNotOptimize(zone.OffsetAt(start + day * Day));
        day = (day + 1) % Days;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(zones.size()));
}
BENCHMARK(OffsetPerDay)->Arg(2024)->Arg(2500);

// The offset with the span it holds for, as the prayer times take it.
void SpanPerDay(benchmark::State& state) {
    const std::vector<world::Zone>& zones = Zones();
    const std::int64_t start = YearStart(state.range(0)) + Day / 2;
    std::int64_t day = 0;
    for (auto _ : state) {
        for (const world::Zone& zone : zones)
            benchmark::DoNotOptimize(zone.SpanAt(start + day * Day));
        day = (day + 1) % Days;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(zones.size()));
}
BENCHMARK(SpanPerDay)->Arg(2024)->Arg(2500);

// A year's changes, as vancal-facts lays out the zone of an iCalendar file.
void ChangesOfAYear(benchmark::State& state) {
    const world::Zone& london = Zones()[0];
    const std::int64_t start = YearStart(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(london.ChangesBetween(start, start + 365 * Day));
}
BENCHMARK(ChangesOfAYear)->Arg(2024)->Arg(2500);

// Reading a zone by its name, as the saver and the desk do for a stored place.
void ZoneNamed(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(world::Zone::Named("Europe/London"));
}
BENCHMARK(ZoneNamed);

}  // namespace

BENCHMARK_MAIN();
