// world-prayer-bench: the six prayer times of one place-day, for any place on Earth.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "bench/world_prayer_places.h"
#include "prayer/world/world_times.h"

namespace {

void BM_WorldPlaceDay(benchmark::State& state) {
    std::vector<world::Zone> zones;
    for (const auto& place : bench_places::Places)
        zones.push_back(*world::Zone::Named(place.zone));
    world::Settings settings;
    settings.method = static_cast<world::Method>(state.range(0));
    // The dates before the clock starts: the loop times the prayer times alone.
    const vancal::DayNumber first = vancal::ToDayNumber({2024, 1, 1});
    std::vector<vancal::GregorianDate> dates;
    dates.reserve(bench_places::Days);
    for (int day = 0; day < bench_places::Days; ++day)
        dates.push_back(vancal::FromDayNumber(first + day));
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t p = i % std::size(bench_places::Places);
        const auto& place = bench_places::Places[p];
        const vancal::GregorianDate date =
            dates[(i / std::size(bench_places::Places)) % dates.size()];
        benchmark::DoNotOptimize(
            world::ComputeDayTimes({place.latitude, place.longitude}, zones[p], date, settings));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldPlaceDay)
    ->Arg(static_cast<int>(world::Method::UmmAlQura))
    ->Arg(static_cast<int>(world::Method::MuslimWorldLeague))
    ->Arg(static_cast<int>(world::Method::MoonsightingCommittee));

}  // namespace

BENCHMARK_MAIN();
