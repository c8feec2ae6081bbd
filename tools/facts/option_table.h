// The options of vancal-facts, one row each: the parser reads the command line by it and the
// usage prints its help lines from it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

#include "tools/facts/options.h"
#include "tools/facts/output.h"

namespace facts {

// The texts of the options whose values are read once the whole command line is known, or
// at once (--city, --hijri-adjust).
struct OptionTexts {
    std::optional<std::string_view> date, from, to, month, city, hijriAdjust, placeSearch;
    std::optional<std::string_view> place, placeName, zone, method, madhab, highLatitude, adjust,
        elevation;
    std::optional<std::string_view> pdf;
};

// The command line as it is read: the options so far and the texts waiting to be read.
struct Reading {
    Options& options;
    std::FILE* err;  // where the one error line goes
    OptionTexts texts;
    std::optional<std::int16_t> hijriAdjust;
    bool storedSite = false;  // --stored: the site comes from the settings
    bool formatGiven = false;
    bool optionsEnded = false;
};

struct Option {
    std::string_view name;
    // The value's name in the help ("N", "LAT,LON"); empty for an option without a value.
    std::string_view value;
    // Where the value's text is kept; an option given twice is refused.
    std::optional<std::string_view> OptionTexts::*text;
    // What the value is, for the error when it is missing: "--month needs a month YYYY-MM".
    std::string_view needs;
    // What the option sets, called with its name or, for an option with a value, the value;
    // false after one error line. Nothing for a value read later.
    bool (*set)(Reading& reading, std::string_view text);
    // The help line, wrapped at the usage's margin by "\n"; empty for an option that the
    // usage's first lines name alone. A "%" is replaced by what `fill` writes.
    std::string_view help;
    void (*fill)(Output& out);
};

// The rows in the order the usage lists them.
std::span<const Option> OptionTable();

// The indent of a help line's second and later lines.
inline constexpr std::string_view HelpIndent = "                ";

}  // namespace facts
