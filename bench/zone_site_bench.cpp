// zone-site-bench: the site of the system's time zone once the city database is open, as a
// first start of the companion finds it: the nearest city of the zone's countries alone, and
// with the zone found and its row read from the tables.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "places/place_database.h"
#include "site/system_zone.h"
#include "site/zone_place.h"

namespace {

const places::PlaceDatabase& Database() {
    static const places::PlaceDatabase database = [] {
        std::string error;
        std::optional<places::PlaceDatabase> loaded =
            places::PlaceDatabase::Load(places::InstalledPlaceFiles(), error);
        if (!loaded) {
            std::fprintf(stderr, "zone-site-bench: %s\n", error.c_str());
            std::exit(1);
        }
        return std::move(*loaded);
    }();
    return database;
}

// Zones of countries with many cities and with few, in turn.
constexpr const char* Zones[] = {"Europe/London", "America/New_York", "Asia/Jakarta",
                                 "Asia/Riyadh",   "Africa/Cairo",     "Australia/Sydney"};

void NearestCityOfTheZone(benchmark::State& state) {
    const places::PlaceDatabase& database = Database();
    std::vector<std::pair<std::string, vancal::ZoneRow>> rows;
    for (const char* zone : Zones) {
        std::optional<vancal::ZoneRow> row = vancal::ReadZoneRow(zone);
        if (!row) {
            state.SkipWithError("the zone tables are not installed");
            return;
        }
        rows.emplace_back(zone, std::move(*row));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [zone, row] = rows[i++ % rows.size()];
        benchmark::DoNotOptimize(vancal::SiteNear(database, row.position, row.countries, zone));
    }
}
BENCHMARK(NearestCityOfTheZone)->Unit(benchmark::kMicrosecond);

// From TZ to the stored site's values: the zone's name, both tables read, the nearest city.
void SiteOfTheSystemZone(benchmark::State& state) {
    const places::PlaceDatabase& database = Database();
    ::setenv("TZ", ":Europe/Amsterdam", 1);  // only the second table holds it
    for (auto _ : state)
        benchmark::DoNotOptimize(vancal::SiteOfSystemZone(database));
}
BENCHMARK(SiteOfTheSystemZone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
