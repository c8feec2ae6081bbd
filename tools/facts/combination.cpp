// Whether the options of a vancal-facts command line make one command together.
#include "tools/facts/options.h"

namespace facts {
namespace {

using vancal::GregorianDate;

bool Before(GregorianDate a, GregorianDate b) {
    return vancal::ToDayNumber(a) < vancal::ToDayNumber(b);
}

}  // namespace

bool CheckCombination(const Options& options, std::FILE* err) {
    auto fail = [err](const std::string& message) { return Fail(err, message); };
    if (options.placeSearch) {
        if (options.date || options.from || options.to || options.month || options.city ||
            options.place || options.next || options.qibla || options.hijri || options.pdf ||
            (options.format != Format::Labelled && options.format != Format::Json)) {
            return fail("--place-search takes only --json");
        }
        return true;
    }
    if (options.from.has_value() != options.to.has_value()) {
        return fail("a range needs both --from and --to");
    }
    if (options.from && options.date) return fail("give either a date or --from and --to");
    if (options.from && Before(*options.to, *options.from)) {
        return fail("the range ends before it begins");
    }
    const bool prayers = options.city || options.place;
    if (options.pdf) {
        if (!options.month) return fail("--pdf writes a month's timetable: give --month");
        if (!prayers) return fail("--pdf needs --city N, --place LAT,LON or --stored");
        if (options.format != Format::Labelled) return fail("--pdf takes no other form");
    }
    if (options.month) {
        if (options.date || options.from) return fail("--month takes no date and no range");
        if (prayers && !options.pdf) {
            return fail(
                "--month holds no prayer times without --pdf; leave out --city and --place");
        }
        if (options.next) return fail("--next is about now and takes no month");
        if (options.format != Format::Labelled && options.format != Format::Json) {
            return fail("--month prints a grid or, with --json, one object");
        }
    }
    if (options.format == Format::PrayerTsv && !prayers) {
        return fail("--prayer-tsv needs --city N or --place LAT,LON");
    }
    if (options.hijri && !options.date && !options.from && !options.month) {
        return fail("--hijri needs a Hijri date, a range or --month");
    }
    if (options.format == Format::Ics && !prayers) {
        return fail("--ics needs --city N or --place LAT,LON");
    }
    // iCalendar writes every day in the Gregorian calendar, where 1 and 2 January of the
    // Julian year 1 fall in a year 0 that calendar programs do not read.
    if (options.format == Format::Ics &&
        Before(options.from.value_or(options.date.value_or(GregorianDate{1, 1, 3})), {1, 1, 3})) {
        return fail("--ics takes days from 0001-01-03 on");
    }
    if (options.qibla) {
        if (!prayers) return fail("--qibla needs --city N, --place LAT,LON or --stored");
        if (options.next || options.from)
            return fail("--qibla takes one day, not a range or --next");
        if (options.format != Format::Labelled && options.format != Format::Json) {
            return fail("--qibla prints lines or, with --json, one object");
        }
    }
    if (options.next) {
        if (!prayers) return fail("--next needs --city N or --place LAT,LON");
        if (options.date || options.from) return fail("--next is about now and takes no date");
        if (options.format != Format::Labelled && options.format != Format::Json) {
            return fail("--next prints one line or, with --json, one object");
        }
    }
    return true;
}

}  // namespace facts
