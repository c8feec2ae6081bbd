// places-bench: a search of the whole city database, as a place dialog runs one per key
// typed, and reading the database.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "places/place_database.h"

namespace {

const places::PlaceDatabase& Database() {
    static const places::PlaceDatabase database = [] {
        std::string error;
        std::optional<places::PlaceDatabase> loaded =
            places::PlaceDatabase::Load(places::InstalledPlaceFiles(), error);
        if (!loaded) {
            std::fprintf(stderr, "places-bench: %s\n", error.c_str());
            std::exit(1);
        }
        return std::move(*loaded);
    }();
    return database;
}

// The texts a person types: one letter (many matches), a Latin prefix, an Arabic name.
void SearchWhileTyping(benchmark::State& state, const char* text) {
    const places::PlaceDatabase& database = Database();
    for (auto _ : state)
        benchmark::DoNotOptimize(database.Search(text, 50));
    state.counters["places"] = static_cast<double>(database.Size());
}
BENCHMARK_CAPTURE(SearchWhileTyping, one_latin_letter, "c");
BENCHMARK_CAPTURE(SearchWhileTyping, latin_prefix, "cai");
BENCHMARK_CAPTURE(SearchWhileTyping, arabic_name, "القاهرة");

void LoadDatabase(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(places::PlaceDatabase::Load(places::InstalledPlaceFiles(), error));
    }
}
BENCHMARK(LoadDatabase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
