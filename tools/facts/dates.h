// Dates on the command line of vancal-facts: reading YYYY-MM-DD and YYYY-MM.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/calendar.h"

namespace facts {

// Reads a real calendar date written YYYY-MM-DD (years 0001 to 9999); on failure returns
// nothing and says why in `why`, as the end of a sentence about the text.
std::optional<vancal::GregorianDate> ParseDate(std::string_view text, std::string& why);

// Reads a Hijri date of the table written YYYY-MM-DD; on failure returns nothing and says
// why in `why`, naming the table's range.
std::optional<vancal::HijriDate> ParseHijriDate(std::string_view text, std::string& why);

// A month written YYYY-MM: a Gregorian one of years 0001 to 9999, or with `hijri` one that
// the Hijri table holds. On failure returns nothing and says why in `why`.
struct YearMonth {
    std::int16_t year, month;
};
std::optional<YearMonth> ParseMonth(std::string_view text, bool hijri, std::string& why);

// The table's range as the errors name it, "1266-01-01 to 1523-12-29", or with another word
// between its ends.
std::string HijriTableRange(std::string_view to = "to");

}  // namespace facts
