// Dates as the rest of the system hands them to the engine: the text YYYY-MM-DD of a command
// line, and the broken-down time of the C library's clock.
#pragma once

#include <ctime>
#include <optional>
#include <string_view>

#include "engine/calendar.h"

namespace vancal {

// The numbers of a date or month as written, not yet checked against any calendar.
struct DateFields {
    int year;   // 0 to 9999
    int month;  // 0 to 99
    int day;    // 0 to 99; 0 for a month

    friend bool operator==(const DateFields&, const DateFields&) = default;
};

// The numbers of a text of exactly the form YYYY-MM-DD, four, two and two decimal digits;
// nothing for any other text.
std::optional<DateFields> ReadDateText(std::string_view text) noexcept;
// The same for a month, YYYY-MM; its day is 0.
std::optional<DateFields> ReadMonthText(std::string_view text) noexcept;

// The date of the clock's broken-down time (years since 1900, months from 0), for a clock
// reading of years 1 to 9999.
GregorianDate DateOfClockFields(const std::tm& fields) noexcept;

}  // namespace vancal
