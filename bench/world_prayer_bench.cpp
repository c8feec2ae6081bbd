// world-prayer-bench: the six prayer times of one place-day, for any place on Earth, over
// consecutive days (what a month view or a timetable asks) and over shuffled place-days
// (what a bulk check of random places asks, where no day's sun serves the next).
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "bench/world_prayer_places.h"
#include "prayer/world/world_times.h"

namespace {

struct Input {
    world::Place place;
    const world::Zone* zone;
    vancal::GregorianDate date;
};

// The place-days in the order they are timed, made before the clock starts: the loop times
// the prayer times alone.
std::vector<Input> ConsecutiveInputs(const std::vector<world::Zone>& zones) {
    std::vector<Input> inputs;
    inputs.reserve(bench_places::Days * std::size(bench_places::Places));
    const vancal::DayNumber first = vancal::ToDayNumber({2024, 1, 1});
    for (int day = 0; day < bench_places::Days; ++day) {
        const vancal::GregorianDate date = vancal::FromDayNumber(first + day);
        for (std::size_t p = 0; p < std::size(bench_places::Places); ++p) {
            const auto& place = bench_places::Places[p];
            inputs.push_back({{place.latitude, place.longitude}, &zones[p], date});
        }
    }
    return inputs;
}

std::vector<Input> ShuffledInputs(const std::vector<world::Zone>& zones) {
    std::vector<Input> inputs;
    inputs.reserve(bench_places::ShuffledCount);
    const vancal::DayNumber first = vancal::ToDayNumber({1990, 1, 1});
    for (const bench_places::PlaceDay& placeDay : bench_places::ShuffledPlaceDays()) {
        const auto& place = bench_places::Places[placeDay.place];
        inputs.push_back({{place.latitude, place.longitude},
                          &zones[placeDay.place],
                          vancal::FromDayNumber(first + placeDay.day)});
    }
    return inputs;
}

template <std::vector<Input> (*MakeInputs)(const std::vector<world::Zone>&)>
void BM_WorldPlaceDay(benchmark::State& state) {
    std::vector<world::Zone> zones;
    for (const auto& place : bench_places::Places)
        zones.push_back(*world::Zone::Named(place.zone));
    const std::vector<Input> inputs = MakeInputs(zones);
    world::Settings settings;
    settings.method = static_cast<world::Method>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        const Input& input = inputs[i];
        benchmark::DoNotOptimize(
            world::ComputeDayTimes(input.place, *input.zone, input.date, settings));
        if (++i == inputs.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void Methods(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(static_cast<int>(world::Method::UmmAlQura))
        ->Arg(static_cast<int>(world::Method::MuslimWorldLeague))
        ->Arg(static_cast<int>(world::Method::MoonsightingCommittee));
}
BENCHMARK(BM_WorldPlaceDay<ConsecutiveInputs>)->Name("BM_WorldPlaceDay")->Apply(Methods);
BENCHMARK(BM_WorldPlaceDay<ShuffledInputs>)->Name("BM_WorldShuffledPlaceDay")->Apply(Methods);

}  // namespace

BENCHMARK_MAIN();
