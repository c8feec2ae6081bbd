// vancal-facts: reads the command line, walks the chosen days and hands each to its writer.
#include "tools/facts/facts_cli.h"

#include <cstring>
#include <optional>

#include "site/site.h"
#include "tools/facts/day_writers.h"
#include "tools/facts/month_grid.h"
#include "tools/facts/options.h"
#include "tools/facts/output.h"
#include "tools/facts/place_search.h"
#include "tools/facts/prayer_calendar.h"
#include "tools/facts/qibla_writer.h"
#include "tools/facts/site_prayers.h"

namespace facts {
namespace {

using vancal::DayFacts;
using vancal::GregorianDate;

// The city or the place of the command line, when it gives one.
std::optional<vancal::Site> SiteOf(const Options& options) {
    if (options.place) return SiteOf(*options.place);
    if (options.city) return vancal::CitySite(*options.city, options.hijriAdjust);
    return std::nullopt;
}

// The month of --month, in the calendar the command line names.
MonthRequest MonthRequestOf(const Options& options) {
    return {options.hijri ? MonthCalendar::Hijri : MonthCalendar::Gregorian, options.month->year,
            options.month->month, options.hijriAdjust};
}

// One day in the chosen form at the site, if any; `first` for the first day of the command.
void WriteDay(Output& out, const Options& options, const std::optional<vancal::Site>& site,
              GregorianDate date, bool first) {
    std::optional<vancal::SiteDay> prayers;
    if (site) prayers = vancal::PrayerDay(*site, date);
    if (options.format == Format::PrayerTsv) {
        WriteSitePrayerTsv(out, *site, *prayers);
        return;
    }
    const DayFacts facts = FactsOfDay(date, options.hijriAdjust);
    switch (options.format) {
        case Format::Labelled:
            if (!first) out.Text("\n");
            WriteDayLabelled(out, facts);
            if (prayers) WriteSiteLabelled(out, *site, *prayers);
            break;
        case Format::Json:
            WriteDayJson(out, facts, site ? &*site : nullptr, prayers ? &*prayers : nullptr);
            break;
        case Format::Tsv:
            WriteDayTsvFields(out, facts);
            if (prayers) WriteSiteTsvTimes(out, *prayers);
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
             const StoredSettings& stored, MonthPdfWriter pdf) {
    Options options;
    if (!ParseArguments(argc, argv, stored, options, err)) return options.failure;
    if (options.pdf && !options.help) {
        if (pdf == nullptr) {
            Fail(err, "this program writes no PDF");
            return ExitBadCommandLine;
        }
        const vancal::Site site = *SiteOf(options);
        return pdf(
            {MonthRequestOf(options), site, vancal::SiteClockAt(site, now.utc).date, *options.pdf},
            err);
    }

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
    } else if (options.qibla) {
        const vancal::Site site = *SiteOf(options);
        WriteSiteQibla(output, site, options.date.value_or(vancal::SiteClockAt(site, now.utc).date),
                       now.utc, options.format == Format::Json);
    } else if (options.next) {
        WriteSiteNext(output, *SiteOf(options), now.utc, options.format == Format::Json);
    } else if (options.month) {
        const MonthRequest request = MonthRequestOf(options);
        if (options.format == Format::Json) {
            WriteMonthJson(output, request);
        } else {
            WriteMonthGrid(output, request);
        }
    } else if (options.format == Format::Ics) {
        WriteSiteCalendar(output, {first, last, *SiteOf(options), now.utc});
    } else {
        const vancal::DayNumber days = vancal::ToDayNumber(last) - vancal::ToDayNumber(first);
        const std::optional<vancal::Site> site = SiteOf(options);
        GregorianDate date = first;
        for (vancal::DayNumber day = 0;; ++day) {
            WriteDay(output, options, site, date, day == 0);
            if (day == days || output.Failed()) break;
            date = vancal::NextDay(date);
        }
    }
    return Finish(output, err);
}

}  // namespace facts
