// Benchmarks of vancal-facts: the iCalendar file of a year of prayer times for one city,
// written through the program's Output to /dev/null, and the prayer times alone for the same
// days, the part of that cost that is not the file's text.
//
// Each iteration handles the whole year, so the time per iteration is the time per file;
// items/second reads as days per second and bytes/second as the file's octets.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "site/site.h"
#include "tools/facts/dates.h"
#include "tools/facts/output.h"
#include "tools/facts/prayer_calendar.h"

namespace {

constexpr int DaysIn2026 = 365;
// 2026-12-22 12:00 UTC; a fixed stamp, so every file is the same.
constexpr std::time_t Stamp = 1797940800;

const vancal::Site Riyadh = vancal::CitySite(2, 0);
const facts::SiteCalendarRequest Year2026{{2026, 1, 1}, {2026, 12, 31}, Riyadh, Stamp};

// The size of the year's file, written once into memory.
std::int64_t YearFileBytes() {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    if (file == nullptr) return 0;
    {
        facts::Output out(file);
        facts::WriteSiteCalendar(out, Year2026);
        out.Finish();
    }
    std::fclose(file);
    std::free(buffer);
    return static_cast<std::int64_t>(size);
}

void BM_WritePrayerCalendarYear(benchmark::State& state) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (sink == nullptr) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    const std::int64_t bytes = YearFileBytes();
    bool written = true;
    for ([[maybe_unused]] auto _ : state) {
        facts::Output out(sink);
        facts::WriteSiteCalendar(out, Year2026);
        written = out.Finish() && written;
    }
    std::fclose(sink);
    if (!written) state.SkipWithError("a write to /dev/null failed");
    state.SetItemsProcessed(state.iterations() * DaysIn2026);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WritePrayerCalendarYear)->Unit(benchmark::kMillisecond);

// The city's day as the command works it out: the card's times and their instants.
void BM_PrayerDayYear(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        vancal::GregorianDate date{2026, 1, 1};
        for (int day = 0; day < DaysIn2026; ++day) {
            vancal::SiteDay prayers = vancal::PrayerDay(Riyadh, date);
            benchmark::DoNotOptimize(prayers);
            date = vancal::NextDay(date);
        }
    }
    state.SetItemsProcessed(state.iterations() * DaysIn2026);
}
BENCHMARK(BM_PrayerDayYear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
