// vancal-facts: parses the command line, walks the chosen days and writes their facts as
// labelled lines, JSON or tab-separated values, all in UTF-8.
#include "tools/facts/facts_cli.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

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
    "usage: vancal-facts [--json | --tsv] [YYYY-MM-DD]\n"
    "       vancal-facts [--json | --tsv] --from YYYY-MM-DD --to YYYY-MM-DD\n"
    "Prints the weekday, Hijri date, solar-Hijri date, star, local season and season of a\n"
    "day (today by default, from the local clock) in UTF-8.\n"
    "  --json   one JSON object per day with every field of the day's facts\n"
    "  --tsv    one line per day, fields separated by tabs\n";

enum class Format { Labelled, Json, Tsv };

struct Options {
    Format format = Format::Labelled;
    std::optional<GregorianDate> date, from, to;
    bool help = false;
};

int DaysInMonth(std::int16_t year, std::int16_t month) {
    constexpr int Lengths[] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 ? vancal::FebruaryLength(year) : Lengths[month - 1];
}

// The ten days dropped when the Gregorian calendar began.
bool IsDroppedDay(GregorianDate date) {
    return date.year == 1582 && date.month == 10 && date.day >= 5 && date.day <= 14;
}

// Reads a real calendar date written YYYY-MM-DD (years 0001 to 9999); on failure writes why
// into `why`.
std::optional<GregorianDate> ParseDate(std::string_view text, std::string& why) {
    auto number = [&](std::size_t at, std::size_t digits, int& value) {
        for (std::size_t i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
        }
        std::from_chars(text.data() + at, text.data() + at + digits, value);
        return true;
    };
    int year = 0, month = 0, day = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !number(0, 4, year) ||
        !number(5, 2, month) || !number(8, 2, day)) {
        why = "is not a date of the form YYYY-MM-DD";
        return std::nullopt;
    }
    if (year == 0) {
        why = "is not a real date: there is no year 0";
        return std::nullopt;
    }
    if (month < 1 || month > 12) {
        why = "is not a real date: month " + std::to_string(month) + " is not a month (1 to 12)";
        return std::nullopt;
    }
    const GregorianDate date{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                             static_cast<std::int16_t>(day)};
    const int length = DaysInMonth(date.year, date.month);
    if (day < 1 || day > length) {
        why = "is not a real date: month " + std::to_string(month) + " of " + std::to_string(year) +
              " has " + std::to_string(length) + " days";
        return std::nullopt;
    }
    if (IsDroppedDay(date)) {
        why = "is not a real date: the calendar went from 4 to 15 October 1582";
        return std::nullopt;
    }
    return date;
}

GregorianDate NextDay(GregorianDate date) {
    if (date.year == 1582 && date.month == 10 && date.day == 4) return {1582, 10, 15};
    if (date.day < DaysInMonth(date.year, date.month)) {
        ++date.day;
    } else if (date.month < 12) {
        date.day = 1;
        ++date.month;
    } else {
        date = {static_cast<std::int16_t>(date.year + 1), 1, 1};
    }
    return date;
}

bool Before(GregorianDate a, GregorianDate b) {
    return vancal::ToDayNumber(a) < vancal::ToDayNumber(b);
}

// Collects the output and writes it in large blocks.
class Output {
  public:
    explicit Output(std::FILE* file) : file_(file) { text_.reserve(BlockSize + 4096); }
    ~Output() { Flush(); }

    void Text(std::string_view utf8) {
        text_ += utf8;
        if (text_.size() >= BlockSize) Flush();
    }
    void Name(std::string_view cp1256) { platform::AppendCp1256AsUtf8(text_, cp1256); }
    void Number(long value) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        text_.append(digits, result.ptr);
    }
    void TwoDigits(int value) {
        text_ += static_cast<char>('0' + value / 10);
        text_ += static_cast<char>('0' + value % 10);
    }
    void IsoDate(GregorianDate date) {  // years 1 to 9999
        TwoDigits(date.year / 100);
        TwoDigits(date.year % 100);
        text_ += '-';
        TwoDigits(date.month);
        text_ += '-';
        TwoDigits(date.day);
    }
    // A JSON string of a code page 1256 name; the names hold no quote, backslash or control
    // character, but the escape keeps the output valid whatever a table holds.
    void JsonName(const char* cp1256) {
        if (cp1256 == nullptr) {
            text_ += "null";
            return;
        }
        text_ += '"';
        for (const char* c = cp1256; *c != 0; ++c) {
            const auto byte = static_cast<unsigned char>(*c);
            if (byte == '"' || byte == '\\') {
                text_ += '\\';
                text_ += *c;
            } else if (byte < 0x20) {
                text_ += "\\u00";
                text_ += "0123456789abcdef"[byte >> 4];
                text_ += "0123456789abcdef"[byte & 15];
            } else {
                platform::AppendCp1256AsUtf8(text_, std::string_view(c, 1));
            }
        }
        text_ += '"';
    }
    void Flush() {
        std::fwrite(text_.data(), 1, text_.size(), file_);
        text_.clear();
    }

  private:
    static constexpr std::size_t BlockSize = 1 << 16;
    std::FILE* file_;
    std::string text_;
};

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

void WriteJson(Output& out, const DayFacts& facts) {
    auto field = [&out](const char* name) {
        out.Text(",\"");
        out.Text(name);
        out.Text("\":");
    };
    auto flag = [&out](bool value) { out.Text(value ? "true" : "false"); };
    auto count = [&out](bool found, long value) {
        if (found) {
            out.Number(value);
        } else {
            out.Text("null");
        }
    };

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
    out.Text("}\n");
}

void WriteTsv(Output& out, const DayFacts& facts) {
    auto tab = [&out] { out.Text("\t"); };
    auto count = [&out](bool found, long value) {
        if (found) {
            out.Number(value);
        } else {
            out.Text("-");
        }
    };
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
        } else if (argument == "--json" || argument == "--tsv") {
            if (formatGiven) return fail("give only one of --json and --tsv");
            formatGiven = true;
            options.format = argument == "--json" ? Format::Json : Format::Tsv;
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
    return true;
}

}  // namespace

int RunFacts(int argc, const char* const* argv, GregorianDate today, std::FILE* out,
             std::FILE* err) {
    Options options;
    if (!ParseArguments(argc, argv, options, err)) return 2;
    if (options.help) {
        std::fputs(Usage, out);
        return 0;
    }

    const GregorianDate first = options.from ? *options.from : options.date.value_or(today);
    const GregorianDate last = options.to ? *options.to : first;
    Output output(out);
    for (GregorianDate date = first;; date = NextDay(date)) {
        const DayFacts facts = vancal::ComputeDayFacts(date, Names);
        switch (options.format) {
            case Format::Labelled:
                if (Before(first, date)) output.Text("\n");
                WriteLabelled(output, facts);
                break;
            case Format::Json:
                WriteJson(output, facts);
                break;
            case Format::Tsv:
                WriteTsv(output, facts);
                break;
        }
        if (date.year == last.year && date.month == last.month && date.day == last.day) break;
    }
    output.Flush();
    return std::ferror(out) ? 1 : 0;
}

}  // namespace facts
