// Dates on the command line of vancal-facts: reading YYYY-MM-DD and walking day by day.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/calendar.h"

namespace facts {

// Reads a real calendar date written YYYY-MM-DD (years 0001 to 9999); on failure returns
// nothing and says why in `why`, as the end of a sentence about the text.
std::optional<vancal::GregorianDate> ParseDate(std::string_view text, std::string& why);

// The civil day after a real date, across the calendar switch of October 1582.
vancal::GregorianDate NextDay(vancal::GregorianDate date);

}  // namespace facts
