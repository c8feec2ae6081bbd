// Dates read from texts and from the clock's fields.
#include "engine/date_reading.h"

#include <cstddef>

namespace vancal {
namespace {

// The `count` decimal digits of `text` from `at`, or -1 when one is no digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) noexcept {
    int value = 0;  // [0, 9999] for the four digits at most
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// YYYY-MM, and -DD when `withDay`.
std::optional<DateFields> ReadFields(std::string_view text, bool withDay) noexcept {
    if (text.size() != (withDay ? 10u : 7u) || text[4] != '-' || (withDay && text[7] != '-'))
        return std::nullopt;
    const DateFields fields{Digits(text, 0, 4), Digits(text, 5, 2),
                            withDay ? Digits(text, 8, 2) : 0};
    if (fields.year < 0 || fields.month < 0 || fields.day < 0) return std::nullopt;
    return fields;
}

}  // namespace

std::optional<DateFields> ReadDateText(std::string_view text) noexcept {
    return ReadFields(text, true);
}

std::optional<DateFields> ReadMonthText(std::string_view text) noexcept {
    return ReadFields(text, false);
}

GregorianDate DateOfClockFields(const std::tm& fields) noexcept {
    return {static_cast<std::int16_t>(fields.tm_year + 1900),
            static_cast<std::int16_t>(fields.tm_mon + 1),
            static_cast<std::int16_t>(fields.tm_mday)};
}

}  // namespace vancal
