// The option table of vancal-facts and the parser that reads the command line by it.
#include "tools/facts/options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/base/strings.h"
#include "prayer/prayer_times.h"
#include "prayer/world/world_times.h"
#include "site/site.h"
#include "texts/city_names.h"
#include "texts/translation.h"
#include "tools/facts/option_table.h"
#include "tools/facts/place_arguments.h"
#include "tools/facts/signed_numbers.h"

namespace facts {
namespace {

using vancal::GregorianDate;

// A moon-sighting adjustment on the command line: a whole number from -2 to 2.
std::optional<std::int16_t> ParseHijriAdjust(std::string_view text) {
    const std::optional<int> days = ParseWholeNumber(text);
    if (!days || *days < -2 || *days > 2) return std::nullopt;
    return static_cast<std::int16_t>(*days);
}

// A city index: decimal digits, without a sign or a leading zero, naming a row of the city
// table.
std::optional<int> ParseCity(std::string_view text) {
    if (text.empty() || text[0] < '0' || text[0] > '9' || (text[0] == '0' && text.size() > 1))
        return std::nullopt;
    int index = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, index);
    if (error != std::errc() || stop != end || index >= vancal::CityCount) return std::nullopt;
    return index;
}

// An argument that starts an option: "-" and a letter or a dash. "-" alone, or "-" and a
// digit, is not one, so that it is read (and refused) as a date.
bool IsOption(std::string_view argument) {
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

bool SetHelp(Reading& reading, std::string_view) {
    reading.options.help = true;
    return true;
}

bool EndOptions(Reading& reading, std::string_view) {
    reading.optionsEnded = true;
    return true;
}

bool SetNext(Reading& reading, std::string_view) {
    reading.options.next = true;
    return true;
}

bool SetQibla(Reading& reading, std::string_view) {
    reading.options.qibla = true;
    return true;
}

bool SetHijri(Reading& reading, std::string_view) {
    reading.options.hijri = true;
    return true;
}

bool SetStored(Reading& reading, std::string_view) {
    if (reading.storedSite) return Fail(reading.err, "--stored is given twice");
    reading.storedSite = true;
    return true;
}

template <Format format>
bool SetFormat(Reading& reading, std::string_view) {
    if (reading.formatGiven) {
        return Fail(reading.err, "give only one of --json, --tsv, --prayer-tsv and --ics");
    }
    reading.formatGiven = true;
    reading.options.format = format;
    return true;
}

bool ReadCity(Reading& reading, std::string_view text) {
    reading.options.city = ParseCity(text);
    if (reading.options.city) return true;
    return Fail(reading.err, "city " + platform::QuotedArgument(text) + " is not a city index (" +
                                 CityRange() + ")");
}

bool ReadHijriAdjust(Reading& reading, std::string_view text) {
    reading.hijriAdjust = ParseHijriAdjust(text);
    if (reading.hijriAdjust) return true;
    return Fail(reading.err, "--hijri-adjust " + platform::QuotedArgument(text) +
                                 " is not a number of days from -2 to 2");
}

void WriteCities(Output& out) {
    out.Text(CityRange());
    out.Text(":\n");
    out.Text(HelpIndent);
    for (int city = 0; city < vancal::CityCount; ++city) {
        if (city > 0) out.Text(", ");
        out.Number(city);
        out.Text(" ");
        out.Text(vancal::Tr(vancal::CityNames[city]));
    }
}

void WriteCityZone(Output& out) {
    out.Text(vancal::CityZone);
}

void WriteHijriTableRange(Output& out) {
    out.Text(HijriTableRange(vancal::Tr("to")));
}

// The methods whose times the place's elevation moves, "a, b".
void WriteElevationMethods(Output& out) {
    bool first = true;
    for (int i = 0; i < world::MethodCount; ++i) {
        const auto method = static_cast<world::Method>(i);
        if (!world::LowersHorizonForElevation(method)) continue;
        if (!first) out.Text(", ");
        out.Text(world::NameOf(method));
        first = false;
    }
}

// The methods of the method table, "a, b or c", the default marked, wrapped at the help's
// margin.
void WriteMethods(Output& out) {
    constexpr std::size_t Margin = 84;
    std::size_t column = HelpIndent.size();
    for (int i = 0; i < world::MethodCount; ++i) {
        const auto method = static_cast<world::Method>(i);
        std::string word(world::NameOf(method));
        if (method == world::Settings{}.method)
            word += std::string(" ") + vancal::Tr("(the default)");
        if (i + 1 < world::MethodCount)
            word += i + 2 == world::MethodCount ? std::string(" ") + vancal::Tr("or") : ",";
        if (i > 0) {
            if (column + 1 + word.size() > Margin) {
                out.Text("\n");
                out.Text(HelpIndent);
                column = HelpIndent.size();
            } else {
                out.Text(" ");
                ++column;
            }
        }
        out.Text(word);
        column += word.size();
    }
}

// The text --city says its value must be, beside the range CityRange() gives the others.
static_assert(vancal::CityCount == 5, "the text of a missing --city names the indexes 0 to 4");

using T = OptionTexts;
constexpr std::string_view PlaceValue = "a value (see --help)";

// clang-format off
constexpr Option Rows[] = {
    {"--json", "", nullptr, "", SetFormat<Format::Json>,
     vancal::TrLater("one JSON object per day with every field of the day's facts"), nullptr},
    {"--tsv", "", nullptr, "", SetFormat<Format::Tsv>,
     vancal::TrLater("one line per day, fields separated by tabs; with --city or --place\n"
     "the six times after them, HH:MM on the 24-hour clock, - for one\n"
     "that does not happen"), nullptr},
    {"--city", "N", &T::city, "a city index, 0 to 4", ReadCity,
     vancal::TrLater("add the six prayer times of city N, %"), WriteCities},
    {"--stored", "", nullptr, "", SetStored,
     vancal::TrLater("the prayer times of the city or place chosen in the saver's settings\n"
     "(control.ini), where --city or --place would name it"), nullptr},
    {"--prayer-tsv", "", nullptr, "", SetFormat<Format::PrayerTsv>,
     vancal::TrLater("one line per day: date, city, Hijri month used, the card's prayer line"), nullptr},
    {"--ics", "", nullptr, "", SetFormat<Format::Ics>,
     vancal::TrLater("an iCalendar file of the prayer times of city N or the place, for\n"
     "calendar programs; a place's in its own zone, summer time included"), nullptr},
    {"--next", "", nullptr, "", SetNext,
     vancal::TrLater("the next prayer time after now: its name, its time and the minutes\n"
     "until it, counted on the city's own clock (%, UTC+3), not\n"
     "the machine's; today is the city's date"), WriteCityZone},
    {"--qibla", "", nullptr, "", SetQibla,
     vancal::TrLater("the Kaaba's direction from city N or the place, in degrees from true\n"
     "north, its distance, the sun's azimuth now, and the times of the day\n"
     "(today on the site's clock, or the date) when the sun stands in that\n"
     "direction or behind one, for finding it without a compass"), nullptr},
    {"--month", "M", &T::month, "a month YYYY-MM", nullptr,
     vancal::TrLater("the month M as a grid of weeks, Saturday to Friday, each day with\n"
     "its Gregorian and Hijri numbers"), nullptr},
    {"--pdf", "FILE", &T::pdf, "a file name", nullptr,
     vancal::TrLater("with --month and --city, --place or --stored: the month's timetable\n"
     "(both dates, the six times a day) as one A4 page of PDF in FILE"), nullptr},
    {"--hijri", "", nullptr, "", SetHijri,
     vancal::TrLater("the dates and the month given are Hijri ones, from the table's\n"
     "%"), WriteHijriTableRange},
    {"--place", "LAT,LON", &T::place, PlaceValue, nullptr,
     vancal::TrLater("the six prayer times of any place, latitude -90 to 90 and longitude\n"
     "-180 to 180 in degrees (east and north positive), on the 24-hour\n"
     "clock of its zone; --next counts on that clock"), nullptr},
    {"--zone", "ZONE", &T::zone, PlaceValue, nullptr,
     vancal::TrLater("the place's time zone from the tz database, such as Europe/London"), nullptr},
    {"--place-name", "TEXT", &T::placeName, PlaceValue, nullptr,
     vancal::TrLater("--place and --zone of the best match of --place-search TEXT"), nullptr},
    {"--method", "M", &T::method, PlaceValue, nullptr, "%", WriteMethods},
    {"--madhab", "shafi|hanafi", &T::madhab, PlaceValue, nullptr,
     vancal::TrLater("the shadow of Asr: once (shafi, the default) or twice an object's length"), nullptr},
    {"--high-latitude", "RULE", &T::highLatitude, PlaceValue, nullptr,
     vancal::TrLater("Fajr and Isha where twilight lasts long: middle-of-the-night (the\n"
     "default), seventh-of-the-night or twilight-angle"), nullptr},
    {"--elevation", "METRES", &T::elevation, PlaceValue, nullptr,
     vancal::TrLater("the place's height above the sea, 0 to 9000 (0 by default); it lowers\n"
     "the horizon of sunrise and Maghrib for the methods whose authorities\n"
     "correct them for it (%), and moves no other method's times"), WriteElevationMethods},
    {"--adjust", "fajr=+2,isha=-1", &T::adjust, PlaceValue, nullptr,
     vancal::TrLater("minutes added to times (fajr, sunrise, dhuhr, asr, maghrib, isha),\n"
     "-120 to 120 each"), nullptr},
    {"--hijri-adjust", "D", &T::hijriAdjust, "a number of days, -2 to 2", ReadHijriAdjust,
     vancal::TrLater("move every Hijri date by D days, -2 to 2, for the local moon\n"
     "sighting; without it, HijriAdjust in control.ini, as the saver\n"
     "and the converter read it"), nullptr},
    {"--place-search", "TEXT", &T::placeSearch, "a place name", nullptr,
     vancal::TrLater("the places of the city database whose Arabic or Latin name is or\n"
     "starts with TEXT, best match first: name, country, latitude,longitude\n"
     "and time zone, separated by tabs; \"NAME, WHERE\" keeps the places\n"
     "in the country or state WHERE (a name or a country code)"), nullptr},
    {"--", "", nullptr, "", EndOptions,
     vancal::TrLater("ends the options: what follows is a date, even if it starts with -"), nullptr},
    // Named by the usage's first lines alone.
    {"--from", "YYYY-MM-DD", &T::from, "a date YYYY-MM-DD", nullptr, "", nullptr},
    {"--to", "YYYY-MM-DD", &T::to, "a date YYYY-MM-DD", nullptr, "", nullptr},
    {"--help", "", nullptr, "", SetHelp, "", nullptr},
    {"-h", "", nullptr, "", SetHelp, "", nullptr},
};
// clang-format on

// A row with a value keeps it and says what it is; one without keeps nothing.
constexpr bool RowsAreWhole() {
    for (const Option& option : Rows) {
        if (option.value.empty() != (option.text == nullptr)) return false;
        if (option.value.empty() != option.needs.empty()) return false;
    }
    return true;
}
static_assert(RowsAreWhole());

// Reads the dates and the month of `texts` into `options`, in the calendar the command line
// names. A Hijri date is the day that shows it under the adjustment.
bool ReadDates(const OptionTexts& texts, Options& options, std::FILE* err) {
    auto fail = [err](const std::string& message) { return Fail(err, message); };
    auto date = [&](std::optional<std::string_view> text, std::optional<GregorianDate>& into) {
        if (!text) return true;
        std::string why;
        if (options.hijri) {
            const std::optional<vancal::HijriDate> hijri = ParseHijriDate(*text, why);
            if (hijri) {
                into =
                    vancal::FromDayNumber(vancal::FromHijriDate(*hijri).day - options.hijriAdjust);
            }
        } else {
            into = ParseDate(*text, why);
        }
        if (!into) return fail(platform::QuotedArgument(*text) + " " + why);
        return true;
    };
    if (!date(texts.date, options.date) || !date(texts.from, options.from) ||
        !date(texts.to, options.to)) {
        return false;
    }
    if (texts.month) {
        std::string why;
        options.month = ParseMonth(*texts.month, options.hijri, why);
        if (!options.month) return fail(platform::QuotedArgument(*texts.month) + " " + why);
    }
    return true;
}

}  // namespace

std::string CityRange() {
    return "0 to " + std::to_string(vancal::CityCount - 1);
}

bool Fail(std::FILE* err, const std::string& message) {
    std::fprintf(err, "vancal-facts: %s\n", message.c_str());
    return false;
}

std::span<const Option> OptionTable() {
    return Rows;
}

bool ParseArguments(int argc, const char* const* argv, const StoredSettings& stored,
                    Options& options, std::FILE* err) {
    Reading reading{options, err, {}, std::nullopt, false, false, false};
    OptionTexts& texts = reading.texts;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (reading.optionsEnded || !IsOption(argument)) {
            if (texts.date) return Fail(err, "give only one date");
            texts.date = argument;
            continue;
        }
        const Option* option =
            std::find_if(std::begin(Rows), std::end(Rows),
                         [&](const Option& row) { return row.name == argument; });
        if (option == std::end(Rows)) {
            return Fail(err,
                        "unknown option " + platform::QuotedArgument(argument) + " (see --help)");
        }
        if (option->text == nullptr) {
            if (!option->set(reading, argument)) return false;
            continue;
        }
        std::optional<std::string_view>& text = texts.*option->text;
        if (text) return Fail(err, std::string(argument) + " is given twice");
        if (i + 1 == argc)
            return Fail(err, std::string(argument) + " needs " + std::string(option->needs));
        text = argv[++i];
        if (option->set != nullptr && !option->set(reading, *text)) return false;
    }
    if (options.help) return true;
    options.hijriAdjust = reading.hijriAdjust.value_or(stored.hijriAdjust);
    options.placeSearch = texts.placeSearch;
    options.pdf = texts.pdf;
    return ReadDates(texts, options, err) && ReadPlace(texts, options, err) &&
           (!reading.storedSite || UseStoredSite(stored, options, err)) &&
           CheckCombination(options, err);
}

}  // namespace facts
