// qibla-bench: the Kaaba's bearing and distance from a place, and the day's moments when the
// sun stands in the Qibla, as vancal-facts --qibla and the companion's window ask for them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "prayer/world/qibla.h"

namespace {

// Places spread over the sphere, taken in turn so that no answer is reused.
const std::vector<world::Place>& Places() {
    static const std::vector<world::Place> places = [] {
        std::mt19937_64 random(29);
        std::uniform_real_distribution<double> latitude(-60.0, 60.0), longitude(-180.0, 180.0);
        std::vector<world::Place> spread(4096);
        for (world::Place& place : spread)
            place = {latitude(random), longitude(random)};
        return spread;
    }();
    return places;
}

void BM_QiblaBearing(benchmark::State& state) {
    const std::vector<world::Place>& places = Places();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world::QiblaFrom(places[i++ % places.size()]));
    }
}
BENCHMARK(BM_QiblaBearing);

// The bearing, the sun now and a whole day's moments: what one question of --qibla costs.
void BM_QiblaDay(benchmark::State& state) {
    const std::vector<world::Place>& places = Places();
    constexpr std::int64_t Day = 86400;
    constexpr std::int64_t June2026 = 1781049600;  // 2026-06-10 00:00 UTC
    std::size_t i = 0;
    for (auto _ : state) {
        const world::Place& place = places[i % places.size()];
        const std::int64_t from = June2026 + static_cast<std::int64_t>(i % 365) * Day;
        ++i;
        const world::Qibla qibla = world::QiblaFrom(place);
        benchmark::DoNotOptimize(world::SunDirectionAt(place, from + Day / 2));
        benchmark::DoNotOptimize(world::QiblaSunMoments(place, qibla.bearing, from, from + Day));
    }
}
BENCHMARK(BM_QiblaDay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
