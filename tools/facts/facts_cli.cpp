// vancal-facts: reads the command line, walks the chosen days and hands each to its writer.
#include "tools/facts/facts_cli.h"

#include <cstring>
#include <optional>

#include "tools/facts/city_clock.h"
#include "tools/facts/day_writers.h"
#include "tools/facts/month_grid.h"
#include "tools/facts/options.h"
#include "tools/facts/output.h"
#include "tools/facts/place_prayers.h"
#include "tools/facts/place_search.h"
#include "tools/facts/prayer_calendar.h"
#include "tools/facts/prayer_report.h"

namespace facts {
namespace {

using vancal::DayFacts;
using vancal::GregorianDate;

// One day in the chosen form; `first` for the first day of the command.
void WriteDay(Output& out, const Options& options, GregorianDate date, bool first) {
    std::optional<DayPrayers> prayers;
    if (options.city) prayers = ComputeDayPrayers(date, *options.city, options.hijriAdjust);
    std::optional<PlaceDay> place;
    if (options.place) place = ComputePlaceDay(*options.place, date);
    if (options.format == Format::PrayerTsv) {
        if (place) {
            WritePlaceTsv(out, *options.place, *place);
        } else {
            WritePrayersTsv(out, date, *prayers);
        }
        return;
    }
    const DayFacts facts = FactsOfDay(date, options.hijriAdjust);
    switch (options.format) {
        case Format::Labelled:
            if (!first) out.Text("\n");
            WriteDayLabelled(out, facts);
            if (prayers) WritePrayersLabelled(out, *prayers);
            if (place) WritePlaceLabelled(out, *options.place, *place);
            break;
        case Format::Json:
            WriteDayJson(out, facts, prayers, options.place ? &*options.place : nullptr, place);
            break;
        case Format::Tsv:
            WriteDayTsvFields(out, facts);
            if (prayers) WritePrayersTsvTimes(out, *prayers);
            if (place) WritePlaceTsvTimes(out, *place);
            out.Text("\n");
            break;
        case Format::PrayerTsv:
        case Format::Ics:
            break;  // written without the day's facts
    }
}

// Writes out what is left and returns the exit status: on a failed write, after one line on
// `err` naming the error.
int Finish(Output& output, std::FILE* err) {
    if (output.Finish()) return ExitSuccess;
    if (output.Error() != 0) {
        std::fprintf(err, "vancal-facts: cannot write the output: %s\n",
                     std::strerror(output.Error()));
    } else {
        std::fputs("vancal-facts: cannot write the output\n", err);
    }
    return ExitWriteFailed;
}

}  // namespace

int RunFacts(int argc, const char* const* argv, const Clock& now, std::FILE* out, std::FILE* err,
             const StoredSettings& stored) {
    Options options;
    if (!ParseArguments(argc, argv, stored.hijriAdjust, options, err)) return options.failure;

    Output output(out);
    const GregorianDate first =
        options.from ? *options.from : options.date.value_or(now.local.date);
    const GregorianDate last = options.to ? *options.to : first;
    if (options.help) {
        WriteUsage(output);
    } else if (options.placeSearch) {
        const int status =
            WritePlaceSearch(output, *options.placeSearch, options.format == Format::Json, err);
        if (status != ExitSuccess) return status;
    } else if (options.next && options.place) {
        WritePlaceNext(output, *options.place, now.utc, options.format == Format::Json);
    } else if (options.next) {
        WriteNextPrayer(output, CityTime(now.utc), *options.city, options.hijriAdjust,
                        options.format == Format::Json);
    } else if (options.month) {
        const MonthRequest request{options.hijri ? MonthCalendar::Hijri : MonthCalendar::Gregorian,
                                   options.month->year, options.month->month, options.hijriAdjust};
        if (options.format == Format::Json) {
            WriteMonthJson(output, request);
        } else {
            WriteMonthGrid(output, request);
        }
    } else if (options.format == Format::Ics && options.place) {
        WritePlaceCalendar(output, {first, last, *options.place, now.utc});
    } else if (options.format == Format::Ics) {
        WritePrayerCalendar(output, {first, last, *options.city, options.hijriAdjust, now.utc});
    } else {
        const vancal::DayNumber days = vancal::ToDayNumber(last) - vancal::ToDayNumber(first);
        GregorianDate date = first;
        for (vancal::DayNumber day = 0;; ++day) {
            WriteDay(output, options, date, day == 0);
            if (day == days || output.Failed()) break;
            date = vancal::NextDay(date);
        }
    }
    return Finish(output, err);
}

}  // namespace facts
