// vancal-facts: parses the command line, walks the chosen days and writes their facts as
// labelled lines, JSON or tab-separated values, all in UTF-8.
#include "tools/facts/facts_cli.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "tools/facts/dates.h"
#include "tools/facts/output.h"
#include "tools/facts/prayer_report.h"

namespace facts {
namespace {

using platform::Cp1256Text;
using vancal::CalendarNameSet;
using vancal::ConverterNameSet;
using vancal::DayFacts;
using vancal::GregorianDate;

// The converter's labels for its result lines.
constexpr Cp1256Text GregorianLabel{u8"التاريخ الميلادي :"};
constexpr Cp1256Text WeekdayLabel{u8"الـيــــــوم :"};
constexpr Cp1256Text HijriLabel{u8"هجري :"};
constexpr Cp1256Text SolarHijriLabel{u8"هجري شمسي :"};
constexpr Cp1256Text StarLabel{u8"الطالع :"};
constexpr Cp1256Text LocalSeasonLabel{u8"التسمية المحلية :"};
constexpr Cp1256Text SeasonLabel{u8"الفصل:"};

constexpr const char* Usage =
    "usage: vancal-facts [--json | --tsv] [--city N] [YYYY-MM-DD]\n"
    "       vancal-facts [--json | --tsv] [--city N] --from YYYY-MM-DD --to YYYY-MM-DD\n"
    "       vancal-facts --city N --prayer-tsv [YYYY-MM-DD | --from ... --to ...]\n"
    "       vancal-facts --city N --next [--json]\n"
    "Prints the weekday, Hijri date, solar-Hijri date, star, local season and season of a\n"
    "day (today by default, from the local clock) in UTF-8.\n"
    "  --json        one JSON object per day with every field of the day's facts\n"
    "  --tsv         one line per day, fields separated by tabs\n"
    "  --city N      add the six prayer times of city N: 0 Makkah, 1 Jeddah, 2 Riyadh,\n"
    "                3 Buraydah, 4 Dammam\n"
    "  --prayer-tsv  one line per day: date, city, Hijri month used, the card's prayer line\n"
    "  --next        the next prayer time after now: its name, its time and the minutes\n"
    "                until it\n";

enum class Format { Labelled, Json, Tsv, PrayerTsv };

struct Options {
    Format format = Format::Labelled;
    std::optional<GregorianDate> date, from, to;
    std::optional<int> city;
    bool next = false;
    bool help = false;
};

// A city index, 0 to 4.
std::optional<int> ParseCity(std::string_view text) {
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + vancal::CityCount)
        return std::nullopt;
    return text[0] - '0';
}

bool Before(GregorianDate a, GregorianDate b) {
    return vancal::ToDayNumber(a) < vancal::ToDayNumber(b);
}

const CalendarNameSet& Names = ConverterNameSet;

// Label, one space, value: the converter's result texts, one per line.
void WriteLabelled(Output& out, const DayFacts& facts) {
    auto label = [&out](const auto& text) {
        out.Name(text.view());
        out.Text(" ");
    };
    label(GregorianLabel);
    out.Number(facts.date.day);
    out.Text(" ");
    out.Name(Names.GregorianMonthNames[facts.date.month - 1].c_str());
    out.Text(" ");
    out.Number(facts.date.year);
    out.Text("\n");

    label(WeekdayLabel);
    out.Name(Names.WeekdayNames[facts.weekday].c_str());
    out.Text("\n");

    label(HijriLabel);
    if (facts.hijriFound) {
        out.Number(facts.hijri.day);
        out.Text(" ");
        out.Name(Names.HijriMonthNames[facts.hijri.month - 1].c_str());
        out.Text(" ");
        out.Number(facts.hijri.year);
    } else {
        out.Text("-");
    }
    out.Text("\n");

    // Every real date finds its sign and star, so those lines need no "-".
    label(SolarHijriLabel);
    out.Number(facts.dayInSign);
    out.Text(" ");
    out.Name(facts.zodiacName);
    // The year follows the sign's name with no space between them, as the converter writes it.
    out.Number(facts.solarHijriYear);
    out.Text("\n");

    label(StarLabel);
    out.Number(facts.dayInStar);
    out.Text(" ");
    out.Name(facts.starName);
    out.Text("\n");

    label(LocalSeasonLabel);
    out.Number(facts.dayInLocalSeason);
    out.Text(" ");
    out.Name(facts.localSeasonName);
    out.Text("\n");

    label(SeasonLabel);
    out.Name(facts.season);
    out.Text("\n");
}

// One JSON object without its closing brace, so that more members can follow.
void WriteJson(Output& out, const DayFacts& facts) {
    auto field = [&out](const char* name) {
        out.Text(",\"");
        out.Text(name);
        out.Text("\":");
    };
    auto flag = [&out](bool value) { out.Text(value ? "true" : "false"); };
    auto count = [&out](bool found, long value) { out.NumberOr(found, value, "null"); };

    out.Text(R"({"date":{"year":)");
    out.Number(facts.date.year);
    out.Text(",\"month\":");
    out.Number(facts.date.month);
    out.Text(",\"day\":");
    out.Number(facts.date.day);
    out.Text("}");
    field("februaryLength");
    out.Number(facts.februaryLength);
    field("dayNumber");
    out.Number(facts.dayNumber);
    field("weekday");
    out.Number(facts.weekday);
    field("weekdayName");
    out.JsonName(Names.WeekdayNames[facts.weekday].c_str());
    field("hijriFound");
    flag(facts.hijriFound);
    field("hijri");
    if (facts.hijriFound) {
        out.Text("{\"year\":");
        out.Number(facts.hijri.year);
        out.Text(",\"month\":");
        out.Number(facts.hijri.month);
        out.Text(",\"day\":");
        out.Number(facts.hijri.day);
        out.Text(",\"monthName\":");
        out.JsonName(Names.HijriMonthNames[facts.hijri.month - 1].c_str());
        out.Text("}");
    } else {
        out.Text("null");
    }
    field("starFound");
    flag(facts.starFound);
    field("starName");
    out.JsonName(facts.starName);
    field("dayInStar");
    count(facts.starFound, facts.dayInStar);
    field("localSeasonName");
    out.JsonName(facts.localSeasonName);
    field("dayInLocalSeason");
    count(facts.starFound, facts.dayInLocalSeason);
    field("zodiacFound");
    flag(facts.zodiacFound);
    field("zodiacName");
    out.JsonName(facts.zodiacName);
    field("dayInSign");
    count(facts.zodiacFound, facts.dayInSign);
    field("solarHijriYear");
    count(facts.zodiacFound, facts.solarHijriYear);
    field("season");
    out.JsonName(facts.season);
}

void WriteTsv(Output& out, const DayFacts& facts) {
    auto tab = [&out] { out.Text("\t"); };
    auto count = [&out](bool found, long value) { out.NumberOr(found, value, "-"); };
    auto name = [&out](const char* cp1256) {
        if (cp1256 != nullptr) {
            out.Name(cp1256);
        } else {
            out.Text("-");
        }
    };
    out.IsoDate(facts.date);
    tab();
    out.Number(facts.dayNumber);
    tab();
    out.Number(facts.weekday);
    tab();
    out.Number(facts.februaryLength);
    tab();
    out.Text(facts.hijriFound ? "1" : "0");
    tab();
    count(facts.hijriFound, facts.hijri.year);
    tab();
    count(facts.hijriFound, facts.hijri.month);
    tab();
    count(facts.hijriFound, facts.hijri.day);
    tab();
    name(facts.starName);
    tab();
    count(facts.starFound, facts.dayInStar);
    tab();
    name(facts.localSeasonName);
    tab();
    count(facts.starFound, facts.dayInLocalSeason);
    tab();
    name(facts.zodiacName);
    tab();
    count(facts.zodiacFound, facts.dayInSign);
    tab();
    count(facts.zodiacFound, facts.solarHijriYear);
    tab();
    name(facts.season);
    out.Text("\n");
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

// Parses the arguments into `options`; on failure writes one line to `err` and returns false.
bool ParseArguments(int argc, const char* const* argv, Options& options, std::FILE* err) {
    auto fail = [err](const std::string& message) {
        std::fprintf(err, "vancal-facts: %s\n", message.c_str());
        return false;
    };
    auto date = [&](std::string_view text, std::optional<GregorianDate>& into) {
        std::string why;
        into = ParseDate(text, why);
        if (!into) return fail(Quoted(text) + " " + why);
        return true;
    };
    bool formatGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--json" || argument == "--tsv" || argument == "--prayer-tsv") {
            if (formatGiven) return fail("give only one of --json, --tsv and --prayer-tsv");
            formatGiven = true;
            options.format = argument == "--json"  ? Format::Json
                             : argument == "--tsv" ? Format::Tsv
                                                   : Format::PrayerTsv;
        } else if (argument == "--next") {
            options.next = true;
        } else if (argument == "--city") {
            if (i + 1 == argc) return fail("--city needs a city index, 0 to 4");
            if (options.city) return fail("--city is given twice");
            const std::string_view value = argv[++i];
            options.city = ParseCity(value);
            if (!options.city)
                return fail("city " + Quoted(value) + " is not a city index (0 to 4)");
        } else if (argument == "--from" || argument == "--to") {
            if (i + 1 == argc) return fail(std::string(argument) + " needs a date YYYY-MM-DD");
            auto& into = argument == "--from" ? options.from : options.to;
            if (into) return fail(std::string(argument) + " is given twice");
            if (!date(argv[++i], into)) return false;
        } else if (argument.starts_with("-") && argument.size() > 1 &&
                   !(argument[1] >= '0' && argument[1] <= '9')) {
            return fail("unknown option " + Quoted(argument) + " (see --help)");
        } else {
            if (options.date) return fail("give only one date");
            if (!date(argument, options.date)) return false;
        }
    }
    if (options.help) return true;
    if (options.from.has_value() != options.to.has_value()) {
        return fail("a range needs both --from and --to");
    }
    if (options.from && options.date) return fail("give either a date or --from and --to");
    if (options.from && Before(*options.to, *options.from)) {
        return fail("the range ends before it begins");
    }
    if (options.format == Format::PrayerTsv && !options.city) {
        return fail("--prayer-tsv needs --city N");
    }
    if (options.format == Format::Tsv && options.city) {
        return fail("--tsv holds no prayer times; use --prayer-tsv with --city");
    }
    if (options.next) {
        if (!options.city) return fail("--next needs --city N");
        if (options.date || options.from) return fail("--next is about now and takes no date");
        if (options.format != Format::Labelled && options.format != Format::Json) {
            return fail("--next prints one line or, with --json, one object");
        }
    }
    return true;
}

}  // namespace

int RunFacts(int argc, const char* const* argv, LocalTime now, std::FILE* out, std::FILE* err) {
    Options options;
    if (!ParseArguments(argc, argv, options, err)) return 2;
    if (options.help) {
        std::fputs(Usage, out);
        return 0;
    }

    Output output(out);
    if (options.next) {
        WriteNextPrayer(output, now, *options.city, options.format == Format::Json);
        output.Flush();
        return std::ferror(out) ? 1 : 0;
    }

    const GregorianDate first = options.from ? *options.from : options.date.value_or(now.date);
    const GregorianDate last = options.to ? *options.to : first;
    for (GregorianDate date = first;; date = NextDay(date)) {
        switch (options.format) {
            case Format::Labelled:
                if (Before(first, date)) output.Text("\n");
                WriteLabelled(output, vancal::ComputeDayFacts(date, Names));
                if (options.city)
                    WritePrayersLabelled(output, ComputeDayPrayers(date, *options.city));
                break;
            case Format::Json:
                WriteJson(output, vancal::ComputeDayFacts(date, Names));
                if (options.city) WritePrayersJson(output, ComputeDayPrayers(date, *options.city));
                output.Text("}\n");
                break;
            case Format::Tsv:
                WriteTsv(output, vancal::ComputeDayFacts(date, Names));
                break;
            case Format::PrayerTsv:
                WritePrayersTsv(output, date, ComputeDayPrayers(date, *options.city));
                break;
        }
        if (date.year == last.year && date.month == last.month && date.day == last.day) break;
    }
    output.Flush();
    return std::ferror(out) ? 1 : 0;
}

}  // namespace facts
