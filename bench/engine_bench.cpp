// Benchmarks of the calendar engine over every day from 1850-01-01 to 2099-12-31, and of
// the prayer times over every day of a year in each of the five cities.
//
// Each benchmark handles the whole span per iteration, so items/second reads as days per
// second. ComputeDayFacts is what a screen or a range export pays per day; ToHijriDate alone
// isolates the Hijri table lookup and FromHijriDate the way back; ICU's islamic-umalqura calendar
// is what the same Hijri dates would cost through the library a C++ program would otherwise reach
// for.
#include <benchmark/benchmark.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/utypes.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/calendar.h"
#include "prayer/prayer_times.h"
#include "prayer/time_texts.h"

namespace {

// Every civil day of the span, in order.
const std::vector<vancal::GregorianDate>& SpanDates() {
    static const std::vector<vancal::GregorianDate> dates = [] {
        std::vector<vancal::GregorianDate> all;
        for (std::int16_t year = 1850; year <= 2099; ++year) {
            for (std::int16_t month = 1; month <= 12; ++month) {
                const std::int16_t length = vancal::MonthLength(year, month);
                for (std::int16_t day = 1; day <= length; ++day) {
                    all.push_back({year, month, day});
                }
            }
        }
        return all;
    }();
    return dates;
}

// The day numbers of SpanDates(), one for one.
const std::vector<vancal::DayNumber>& SpanDayNumbers() {
    static const std::vector<vancal::DayNumber> numbers = [] {
        std::vector<vancal::DayNumber> all;
        all.reserve(SpanDates().size());
        for (const vancal::GregorianDate& date : SpanDates()) {
            all.push_back(vancal::ToDayNumber(date));
        }
        return all;
    }();
    return numbers;
}

// The span must be a run of consecutive days, or the figures would not be per civil day.
bool SpanIsConsecutive() {
    const std::vector<vancal::DayNumber>& numbers = SpanDayNumbers();
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        if (numbers[i] != numbers[i - 1] + 1) return false;
    }
    return !numbers.empty();
}

void SetDaysProcessed(benchmark::State& state, std::size_t days) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(days));
}

void BM_ComputeDayFacts(benchmark::State& state) {
    if (!SpanIsConsecutive()) {
        state.SkipWithError("the span of days is not consecutive");
        return;
    }
    const std::vector<vancal::GregorianDate>& dates = SpanDates();
    for ([[maybe_unused]] auto _ : state) {
        for (const vancal::GregorianDate& date : dates) {
            vancal::DayFacts facts = vancal::ComputeDayFacts(date, vancal::ConverterNameSet);
            benchmark::DoNotOptimize(facts);
        }
    }
    SetDaysProcessed(state, dates.size());
}
BENCHMARK(BM_ComputeDayFacts)->Unit(benchmark::kMillisecond);

void BM_ToHijriDate(benchmark::State& state) {
    if (!SpanIsConsecutive()) {
        state.SkipWithError("the span of days is not consecutive");
        return;
    }
    const std::vector<vancal::DayNumber>& numbers = SpanDayNumbers();
    for ([[maybe_unused]] auto _ : state) {
        for (vancal::DayNumber number : numbers) {
            vancal::HijriDateResult hijri = vancal::ToHijriDate(number);
            benchmark::DoNotOptimize(hijri);
        }
    }
    SetDaysProcessed(state, numbers.size());
}
BENCHMARK(BM_ToHijriDate)->Unit(benchmark::kMillisecond);

// The way back: the span's Hijri dates to their day numbers, checked against the numbers they
// came from so that a wrong inverse cannot report a figure.
void BM_FromHijriDate(benchmark::State& state) {
    const std::vector<vancal::DayNumber>& numbers = SpanDayNumbers();
    std::vector<vancal::HijriDate> dates;
    dates.reserve(numbers.size());
    for (vancal::DayNumber number : numbers)
        dates.push_back(vancal::ToHijriDate(number).date);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (vancal::FromHijriDate(dates[i]).day != numbers[i]) {
            state.SkipWithError("FromHijriDate does not give the day number back");
            return;
        }
    }
    for ([[maybe_unused]] auto _ : state) {
        for (const vancal::HijriDate& date : dates) {
            vancal::DayNumberResult day = vancal::FromHijriDate(date);
            benchmark::DoNotOptimize(day);
        }
    }
    SetDaysProcessed(state, dates.size());
}
BENCHMARK(BM_FromHijriDate)->Unit(benchmark::kMillisecond);

// Julian Day Number of 1970-01-01, the epoch of ICU's UDate.
using vancal::UnixEpochDay;
constexpr double MillisecondsPerDay = 86400000.0;

// Noon UTC of the day, so no time-zone or day-boundary rule can move it to a neighbour.
UDate NoonUtc(vancal::DayNumber number) {
    return static_cast<double>(number - UnixEpochDay) * MillisecondsPerDay + MillisecondsPerDay / 2;
}

void BM_IcuUmmAlQura(benchmark::State& state) {
    if (!SpanIsConsecutive()) {
        state.SkipWithError("the span of days is not consecutive");
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        *icu::TimeZone::getGMT(), icu::Locale("@calendar=islamic-umalqura"), status));
    if (U_FAILURE(status) || calendar == nullptr) {
        state.SkipWithError("ICU could not create the islamic-umalqura calendar");
        return;
    }
    // An unknown calendar keyword falls back to another calendar without an error.
    if (std::strcmp(calendar->getType(), "islamic-umalqura") != 0) {
        state.SkipWithError("ICU gave a calendar other than islamic-umalqura");
        return;
    }
    const std::vector<vancal::DayNumber>& numbers = SpanDayNumbers();
    std::vector<UDate> instants;
    instants.reserve(numbers.size());
    for (vancal::DayNumber number : numbers)
        instants.push_back(NoonUtc(number));

    // ICU calls do nothing once the status holds a failure, so one check after the loop
    // covers every call inside it.
    for ([[maybe_unused]] auto _ : state) {
        for (UDate instant : instants) {
            calendar->setTime(instant, status);
            std::int32_t year = calendar->get(UCAL_EXTENDED_YEAR, status);
            std::int32_t month = calendar->get(UCAL_MONTH, status);
            std::int32_t day = calendar->get(UCAL_DATE, status);
            benchmark::DoNotOptimize(year);
            benchmark::DoNotOptimize(month);
            benchmark::DoNotOptimize(day);
        }
    }
    if (U_FAILURE(status)) {
        state.SkipWithError("ICU failed to convert a day");
        return;
    }
    SetDaysProcessed(state, instants.size());
}
BENCHMARK(BM_IcuUmmAlQura)->Unit(benchmark::kMillisecond);

// Every day of 1996, a leap year with a Ramadan in it, with its Hijri month.
struct PrayerDay {
    vancal::GregorianDate date;
    std::int16_t hijriMonth;
};

const std::vector<PrayerDay>& YearOfDays() {
    static const std::vector<PrayerDay> days = [] {
        std::vector<PrayerDay> all;
        for (const vancal::GregorianDate& date : SpanDates()) {
            if (date.year != 1996) continue;
            const vancal::HijriDateResult hijri = vancal::ToHijriDate(vancal::ToDayNumber(date));
            all.push_back({date, hijri.date.month});
        }
        return all;
    }();
    return days;
}

void BM_ComputePrayerTimes(benchmark::State& state) {
    const std::vector<PrayerDay>& days = YearOfDays();
    for ([[maybe_unused]] auto _ : state) {
        for (const vancal::City& city : vancal::CityTable) {
            for (const PrayerDay& day : days) {
                vancal::PrayerTimes times =
                    vancal::ComputePrayerTimes(day.date, city, day.hijriMonth);
                benchmark::DoNotOptimize(times);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * vancal::CityCount *
                            static_cast<std::int64_t>(days.size()));
}
BENCHMARK(BM_ComputePrayerTimes)->Unit(benchmark::kMicrosecond);

void BM_FormatPrayerTimes(benchmark::State& state) {
    const vancal::PrayerTimes times =
        vancal::ComputePrayerTimes({1995, 1, 1}, vancal::CityTable[2], 8);
    vancal::PrayerTimesText line;
    for ([[maybe_unused]] auto _ : state) {
        vancal::FormatPrayerTimes(times, line);
        benchmark::DoNotOptimize(line);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatPrayerTimes);

}  // namespace

BENCHMARK_MAIN();
