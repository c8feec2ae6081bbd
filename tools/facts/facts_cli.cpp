// vancal-facts: parses the command line, walks the chosen days and hands each to its writer.
#include "tools/facts/facts_cli.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/base/strings.h"
#include "prayer/prayer_times.h"
#include "prayer/world/world_times.h"
#include "prayer/world/zone.h"
#include "site/site.h"
#include "tools/facts/dates.h"
#include "tools/facts/day_writers.h"
#include "tools/facts/month_grid.h"
#include "tools/facts/output.h"
#include "tools/facts/place_search.h"
#include "tools/facts/prayer_calendar.h"
#include "tools/facts/signed_numbers.h"
#include "tools/facts/site_prayers.h"

namespace facts {
namespace {

using vancal::DayFacts;
using vancal::GregorianDate;

// The valid city indexes, as the help and the errors name them: "0 to 4".
std::string CityRange() {
    return "0 to " + std::to_string(vancal::CityCount - 1);
}

void WriteUsage(Output& out) {
    out.Text(
        "usage: vancal-facts [--json | --tsv] [--city N] [--hijri] [--] [YYYY-MM-DD]\n"
        "       vancal-facts [--json | --tsv] [--city N] [--hijri] --from YYYY-MM-DD --to "
        "YYYY-MM-DD\n"
        "       vancal-facts --city N --prayer-tsv [YYYY-MM-DD | --from ... --to ...]\n"
        "       vancal-facts --city N --ics [YYYY-MM-DD | --from ... --to ...] > times.ics\n"
        "       vancal-facts --city N --next [--json]\n"
        "       vancal-facts [--json] [--hijri] --month YYYY-MM\n"
        "       vancal-facts [--json] --place-search TEXT\n"
        "       vancal-facts --place LAT,LON --zone ZONE [--method M] [--madhab shafi|hanafi]\n"
        "                    [--high-latitude RULE] [--adjust fajr=+2,isha=-1] and the\n"
        "                    forms of --city (a day, --json, --tsv, a range, --prayer-tsv,\n"
        "                    --ics, --next)\n"
        "Prints the weekday, Hijri date, solar-Hijri date, star, local season and season of a\n"
        "day (today by default, from the local clock) in UTF-8.\n"
        "  --json        one JSON object per day with every field of the day's facts\n"
        "  --tsv         one line per day, fields separated by tabs; with --city or --place\n"
        "                the six times after them, HH:MM on the 24-hour clock, - for one\n"
        "                that does not happen\n"
        "  --city N      add the six prayer times of city N, ");
    out.Text(CityRange());
    out.Text(":\n                ");
    for (int city = 0; city < vancal::CityCount; ++city) {
        if (city > 0) out.Text(", ");
        out.Number(city);
        out.Text(" ");
        out.Name(vancal::CityTable[city].name.view());
    }
    out.Text(
        "\n"
        "  --stored      the prayer times of the city or place chosen in the saver's settings\n"
        "                (control.ini), where --city or --place would name it\n"
        "  --prayer-tsv  one line per day: date, city, Hijri month used, the card's prayer line\n"
        "  --ics         an iCalendar file of the prayer times of city N or the place, for\n"
        "                calendar programs; a place's in its own zone, summer time included\n"
        "  --next        the next prayer time after now: its name, its time and the minutes\n"
        "                until it, counted on the city's own clock (");
    out.Text(vancal::CityZone);
    out.Text(
        ", UTC+3), not\n"
        "                the machine's; today is the city's date\n"
        "  --month M     the month M as a grid of weeks, Saturday to Friday, each day with\n"
        "                its Gregorian and Hijri numbers\n"
        "  --hijri       the dates and the month given are Hijri ones, from the table's\n"
        "                ");
    out.Text(HijriTableRange());
    out.Text(
        "\n"
        "  --place LAT,LON\n"
        "                the six prayer times of any place, latitude -90 to 90 and longitude\n"
        "                -180 to 180 in degrees (east and north positive), on the 24-hour\n"
        "                clock of its zone; --next counts on that clock\n"
        "  --zone ZONE   the place's time zone from the tz database, such as Europe/London\n"
        "  --place-name TEXT\n"
        "                --place and --zone of the best match of --place-search TEXT\n"
        "  --method M    umm-al-qura (the default), muslim-world-league, egyptian, karachi,\n"
        "                dubai, moonsighting-committee, north-america, kuwait, qatar,\n"
        "                singapore, tehran or turkey\n"
        "  --madhab shafi|hanafi\n"
        "                the shadow of Asr: once (shafi, the default) or twice an object's length\n"
        "  --high-latitude RULE\n"
        "                Fajr and Isha where twilight lasts long: middle-of-the-night (the\n"
        "                default), seventh-of-the-night or twilight-angle\n"
        "  --adjust fajr=+2,isha=-1\n"
        "                minutes added to times (fajr, sunrise, dhuhr, asr, maghrib, isha),\n"
        "                -120 to 120 each\n"
        "  --hijri-adjust D\n"
        "                move every Hijri date by D days, -2 to 2, for the local moon\n"
        "                sighting; without it, HijriAdjust in control.ini, as the saver\n"
        "                and the converter read it\n"
        "  --place-search TEXT\n"
        "                the places of the city database whose Arabic or Latin name is or\n"
        "                starts with TEXT, best match first: name, country, latitude,longitude\n"
        "                and time zone, separated by tabs; \"NAME, WHERE\" keeps the places\n"
        "                in the country or state WHERE (a name or a country code)\n"
        "  --            ends the options: what follows is a date, even if it starts with -\n"
        "Exit status: 0 on success, 1 when the output cannot be written, 2 for a bad\n"
        "command line or date or a place that matches nothing, 3 when the city database\n"
        "cannot be read.\n");
}

enum class Format { Labelled, Json, Tsv, PrayerTsv, Ics };

struct Options {
    Format format = Format::Labelled;
    std::optional<GregorianDate> date, from, to;
    std::optional<YearMonth> month;
    std::optional<int> city;
    // The place of --place, and the method and the rest its times are computed with.
    std::optional<PlaceRequest> place;
    bool hijri = false;  // the dates and the month are Hijri ones
    std::int16_t hijriAdjust = 0;
    bool next = false;
    bool help = false;
    std::optional<std::string_view> placeSearch;
    // The exit status of a command line that cannot be run: a bad one, or a place name
    // that the city database, which cannot be read, could not look up.
    int failure = ExitBadCommandLine;
};

// The texts of the place options, read once the whole command line is known.
struct PlaceTexts {
    std::optional<std::string_view> place, placeName, zone, method, madhab, highLatitude, adjust;
};

// The texts of the date arguments, read once the whole command line says which calendar
// they belong to.
struct DateTexts {
    std::optional<std::string_view> date, from, to, month;
};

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

// Writes the one error line of a bad command line; returns false for the caller to return.
bool Fail(std::FILE* err, const std::string& message) {
    std::fprintf(err, "vancal-facts: %s\n", message.c_str());
    return false;
}

// The names a value may take, as an error lists them: "a, b or c".
template <typename Name>
std::string NameList(int count, Name name) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (i > 0) list += i + 1 == count ? " or " : ", ";
        list += name(i);
    }
    return list;
}

std::string TimeNameList() {
    return NameList(world::TimeCount, [](int i) { return std::string(PrayerNames[i].key); });
}

// The minutes --adjust adds to a time, at most two hours either way.
constexpr int MaxAdjustMinutes = 120;

// --adjust fajr=+2,isha=-1: each of the six times at most once, whole minutes.
bool ParseAdjust(std::string_view text, world::Settings& settings, std::FILE* err) {
    const std::string quoted = platform::QuotedArgument(text);
    bool given[world::TimeCount] = {};
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            return Fail(err, "--adjust " + quoted + " is not a list of NAME=MINUTES, such as " +
                                 "fajr=+2,isha=-1");
        }
        const std::string_view name = item.substr(0, equals);
        int index = 0;
        while (index < world::TimeCount && name != PrayerNames[index].key)
            ++index;
        if (index == world::TimeCount) {
            return Fail(
                err, "--adjust: " + platform::QuotedArgument(name) + " is not " + TimeNameList());
        }
        if (given[index]) return Fail(err, "--adjust: " + std::string(name) + " is given twice");
        given[index] = true;
        const std::optional<int> minutes = ParseWholeNumber(item.substr(equals + 1));
        if (!minutes || *minutes < -MaxAdjustMinutes || *minutes > MaxAdjustMinutes) {
            return Fail(err, "--adjust: " + platform::QuotedArgument(item.substr(equals + 1)) +
                                 " is not a whole number of minutes from -" +
                                 std::to_string(MaxAdjustMinutes) + " to " +
                                 std::to_string(MaxAdjustMinutes));
        }
        settings.adjustMinutes[index] = static_cast<std::int16_t>(*minutes);
        if (comma == std::string_view::npos) return true;
        rest.remove_prefix(comma + 1);
    }
}

bool Before(GregorianDate a, GregorianDate b) {
    return vancal::ToDayNumber(a) < vancal::ToDayNumber(b);
}

// An argument that starts an option: "-" and a letter or a dash. "-" alone, or "-" and a
// digit, is not one, so that it is read (and refused) as a date.
bool IsOption(std::string_view argument) {
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

// Reads the dates and the month of `texts` into `options`, in the calendar the command line
// names. A Hijri date is the day that shows it under the adjustment.
bool ReadDates(const DateTexts& texts, Options& options, std::FILE* err) {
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

// Takes the place the prayer times are for, computed with `settings`: every way of naming
// a place ends here.
bool UsePlace(Options& options, ResolvedPlace place, const world::Settings& settings,
              std::FILE* err) {
    if (options.city) return Fail(err, "give either --city or a place, not both");
    if (options.place) return Fail(err, "give only one place");
    options.place = PlaceRequest{std::move(place), settings};
    return true;
}

// Reads the place options of `texts` into `options`.
bool ReadPlace(const PlaceTexts& texts, Options& options, std::FILE* err) {
    auto fail = [err](const std::string& message) { return Fail(err, message); };
    world::Settings settings;
    if (texts.method) {
        const auto method = world::MethodNamed(*texts.method);
        if (!method) {
            return fail("method " + platform::QuotedArgument(*texts.method) + " is not " +
                        NameList(world::MethodCount, [](int i) {
                            return std::string(world::NameOf(static_cast<world::Method>(i)));
                        }));
        }
        settings.method = *method;
    }
    if (texts.madhab) {
        const auto madhab = world::MadhabNamed(*texts.madhab);
        if (!madhab) {
            return fail("madhab " + platform::QuotedArgument(*texts.madhab) +
                        " is not shafi or hanafi");
        }
        settings.madhab = *madhab;
    }
    if (texts.highLatitude) {
        const auto rule = world::HighLatitudeRuleNamed(*texts.highLatitude);
        if (!rule) {
            return fail("high-latitude rule " + platform::QuotedArgument(*texts.highLatitude) +
                        " is not middle-of-the-night, seventh-of-the-night or twilight-angle");
        }
        settings.highLatitude = *rule;
    }
    if (texts.adjust && !ParseAdjust(*texts.adjust, settings, err)) return false;
    settings.hijriAdjust = options.hijriAdjust;

    std::optional<world::Zone> zone;
    if (texts.zone) {
        zone = world::Zone::Named(*texts.zone);
        if (!zone) {
            return fail("zone " + platform::QuotedArgument(*texts.zone) +
                        " is not in the time zone database (such as Europe/London)");
        }
    }
    if (texts.place && texts.placeName)
        return fail("give either --place or --place-name, not both");
    if (texts.placeName) {
        // The best match of the city database, in its own zone.
        if (zone) return fail("--place-name takes the place's own zone; leave out --zone");
        int status = ExitBadCommandLine;
        const auto found = ResolvePlaceName(*texts.placeName, err, status);
        if (!found) {
            options.failure = status;
            return false;
        }
        auto placeZone = world::Zone::Named(found->zone);
        if (!placeZone) {
            return fail("the zone " + platform::QuotedArgument(found->zone) + " of " +
                        platform::QuotedArgument(found->latinName) +
                        " is not in the time zone database");
        }
        return UsePlace(options,
                        {found->name, {found->latitude, found->longitude}, std::move(*placeZone)},
                        settings, err);
    }
    if (!texts.place) {
        if (zone) return fail("--zone needs --place LAT,LON");
        if (texts.method || texts.madhab || texts.highLatitude || texts.adjust) {
            return fail("--method, --madhab, --high-latitude and --adjust need --place");
        }
        return true;
    }
    const std::string_view text = *texts.place;
    const std::size_t comma = text.find(',');
    const std::optional<double> latitude =
        comma == std::string_view::npos ? std::nullopt : ParseDecimalNumber(text.substr(0, comma));
    const std::optional<double> longitude =
        comma == std::string_view::npos ? std::nullopt : ParseDecimalNumber(text.substr(comma + 1));
    if (!latitude || !longitude) {
        return fail("--place " + platform::QuotedArgument(text) +
                    " is not LAT,LON in degrees, such as 21.4225,39.8262");
    }
    if (*latitude < -90 || *latitude > 90) {
        return fail("latitude " + platform::QuotedArgument(text.substr(0, comma)) +
                    " is not from -90 to 90");
    }
    if (*longitude < -180 || *longitude > 180) {
        return fail("longitude " + platform::QuotedArgument(text.substr(comma + 1)) +
                    " is not from -180 to 180");
    }
    if (!zone) return fail("--place needs --zone ZONE, such as --zone Asia/Riyadh");
    return UsePlace(options, {std::string(text), {*latitude, *longitude}, std::move(*zone)},
                    settings, err);
}

// Takes the city or place of the saver's settings, as the card shows it: a place that cannot
// be used stands as Riyadh, with a word on why.
bool UseStoredSite(const StoredSettings& stored, Options& options, std::FILE* err) {
    if (options.city || options.place) {
        return Fail(err,
                    "--stored takes the city or place of the settings; leave out --city and "
                    "--place");
    }
    const vancal::StoredSite chosen =
        stored.site
            ? *stored.site
            : vancal::SiteOfCountry(vancal::DefaultCountry, std::nullopt, options.hijriAdjust);
    if (chosen.problem != nullptr)
        std::fprintf(err, "vancal-facts: %s; giving Riyadh's prayer times\n", chosen.problem);
    if (!chosen.site.place) {
        options.city = chosen.site.city;
        return true;
    }
    const vancal::PrayerPlace& place = *chosen.site.place;
    options.place = PlaceRequest{{place.name, place.position, *chosen.site.zone},
                                 vancal::PrayerSettingsOf(place, options.hijriAdjust)};
    return true;
}

// Whether the options make one command together.
bool CheckCombination(const Options& options, std::FILE* err) {
    auto fail = [err](const std::string& message) { return Fail(err, message); };
    if (options.placeSearch) {
        if (options.date || options.from || options.to || options.month || options.city ||
            options.place || options.next || options.hijri ||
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
    if (options.month) {
        if (options.date || options.from) return fail("--month takes no date and no range");
        if (options.city || options.place) {
            return fail("--month holds no prayer times; leave out --city and --place");
        }
        if (options.next) return fail("--next is about now and takes no month");
        if (options.format != Format::Labelled && options.format != Format::Json) {
            return fail("--month prints a grid or, with --json, one object");
        }
    }
    const bool prayers = options.city || options.place;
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
    if (options.next) {
        if (!prayers) return fail("--next needs --city N or --place LAT,LON");
        if (options.date || options.from) return fail("--next is about now and takes no date");
        if (options.format != Format::Labelled && options.format != Format::Json) {
            return fail("--next prints one line or, with --json, one object");
        }
    }
    return true;
}

// Parses the arguments into `options`; on failure writes one line to `err` and returns false.
bool ParseArguments(int argc, const char* const* argv, const StoredSettings& stored,
                    Options& options, std::FILE* err) {
    auto fail = [err](const std::string& message) { return Fail(err, message); };
    DateTexts texts;
    PlaceTexts placeTexts;
    std::optional<std::int16_t> hijriAdjust;
    bool storedSite = false;
    bool formatGiven = false;
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The value of an option that takes one, or nothing when it is the last argument.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 == argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (optionsEnded || !IsOption(argument)) {
            if (texts.date) return fail("give only one date");
            texts.date = argument;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--json" || argument == "--tsv" || argument == "--prayer-tsv" ||
                   argument == "--ics") {
            if (formatGiven) return fail("give only one of --json, --tsv, --prayer-tsv and --ics");
            formatGiven = true;
            options.format = argument == "--json"         ? Format::Json
                             : argument == "--tsv"        ? Format::Tsv
                             : argument == "--prayer-tsv" ? Format::PrayerTsv
                                                          : Format::Ics;
        } else if (argument == "--next") {
            options.next = true;
        } else if (argument == "--hijri") {
            options.hijri = true;
        } else if (argument == "--stored") {
            if (storedSite) return fail("--stored is given twice");
            storedSite = true;
        } else if (argument == "--city") {
            if (options.city) return fail("--city is given twice");
            const auto text = value();
            if (!text) return fail("--city needs a city index, " + CityRange());
            options.city = ParseCity(*text);
            if (!options.city) {
                return fail("city " + platform::QuotedArgument(*text) + " is not a city index (" +
                            CityRange() + ")");
            }
        } else if (argument == "--place-search") {
            if (options.placeSearch) return fail("--place-search is given twice");
            options.placeSearch = value();
            if (!options.placeSearch) return fail("--place-search needs a place name");
        } else if (argument == "--hijri-adjust") {
            if (hijriAdjust) return fail("--hijri-adjust is given twice");
            const auto text = value();
            if (!text) return fail("--hijri-adjust needs a number of days, -2 to 2");
            hijriAdjust = ParseHijriAdjust(*text);
            if (!hijriAdjust) {
                return fail("--hijri-adjust " + platform::QuotedArgument(*text) +
                            " is not a number of days from -2 to 2");
            }
        } else if (argument == "--from" || argument == "--to" || argument == "--month") {
            auto& into = argument == "--from" ? texts.from
                         : argument == "--to" ? texts.to
                                              : texts.month;
            if (into) return fail(std::string(argument) + " is given twice");
            into = value();
            if (!into) {
                return fail(std::string(argument) + (argument == "--month"
                                                         ? " needs a month YYYY-MM"
                                                         : " needs a date YYYY-MM-DD"));
            }
        } else if (argument == "--place" || argument == "--place-name" || argument == "--zone" ||
                   argument == "--method" || argument == "--madhab" ||
                   argument == "--high-latitude" || argument == "--adjust") {
            auto& into = argument == "--place"        ? placeTexts.place
                         : argument == "--place-name" ? placeTexts.placeName
                         : argument == "--zone"       ? placeTexts.zone
                         : argument == "--method"     ? placeTexts.method
                         : argument == "--madhab"     ? placeTexts.madhab
                         : argument == "--adjust"     ? placeTexts.adjust
                                                      : placeTexts.highLatitude;
            if (into) return fail(std::string(argument) + " is given twice");
            into = value();
            if (!into) return fail(std::string(argument) + " needs a value (see --help)");
        } else {
            return fail("unknown option " + platform::QuotedArgument(argument) + " (see --help)");
        }
    }
    if (options.help) return true;
    options.hijriAdjust = hijriAdjust.value_or(stored.hijriAdjust);
    return ReadDates(texts, options, err) && ReadPlace(placeTexts, options, err) &&
           (!storedSite || UseStoredSite(stored, options, err)) && CheckCombination(options, err);
}

// The city or the place of the command line, when it gives one.
std::optional<vancal::Site> SiteOf(const Options& options) {
    if (options.place) return SiteOf(*options.place);
    if (options.city) return vancal::CitySite(*options.city, options.hijriAdjust);
    return std::nullopt;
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
             const StoredSettings& stored) {
    Options options;
    if (!ParseArguments(argc, argv, stored, options, err)) return options.failure;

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
    } else if (options.next) {
        WriteSiteNext(output, *SiteOf(options), now.utc, options.format == Format::Json);
    } else if (options.month) {
        const MonthRequest request{options.hijri ? MonthCalendar::Hijri : MonthCalendar::Gregorian,
                                   options.month->year, options.month->month, options.hijriAdjust};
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
