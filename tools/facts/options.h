// The command line of vancal-facts, read: the form of the output, the days, and the city or
// place their prayer times are for.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/calendar.h"
#include "tools/facts/command.h"
#include "tools/facts/dates.h"
#include "tools/facts/output.h"
#include "tools/facts/site_prayers.h"

namespace facts {

enum class Format : std::uint8_t { Labelled, Json, Tsv, PrayerTsv, Ics };

struct Options {
    Format format = Format::Labelled;
    std::optional<vancal::GregorianDate> date, from, to;
    std::optional<YearMonth> month;
    std::optional<int> city;
    // The place of --place, and the method and the rest its times are computed with.
    std::optional<PlaceRequest> place;
    bool hijri = false;  // the dates and the month are Hijri ones
    std::int16_t hijriAdjust = 0;
    bool next = false;
    bool qibla = false;  // the Kaaba's direction from the site
    bool help = false;
    std::optional<std::string_view> placeSearch;
    std::optional<std::string_view> pdf;  // the file of --pdf
    // The exit status of a command line that cannot be run: a bad one, or a place name
    // that the city database, which cannot be read, could not look up.
    int failure = ExitBadCommandLine;
};

// Parses the arguments into `options`; on failure writes one line to `err` and returns false.
// Without --hijri-adjust, the days are read under the stored adjustment; --stored takes the
// stored site.
bool ParseArguments(int argc, const char* const* argv, const StoredSettings& stored,
                    Options& options, std::FILE* err);

// The usage, a help line for each option of the option table.
void WriteUsage(Output& out);

// Whether the options make one command together; if not, one line on `err`.
bool CheckCombination(const Options& options, std::FILE* err);

// Writes the one error line of a bad command line; returns false for the caller to return.
bool Fail(std::FILE* err, const std::string& message);

// The valid city indexes, as the help and the errors name them: "0 to 4".
std::string CityRange();

}  // namespace facts
