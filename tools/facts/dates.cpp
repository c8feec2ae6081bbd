// Dates on the command line of vancal-facts.
#include "tools/facts/dates.h"

#include <charconv>

namespace facts {
namespace {

// The ten days dropped when the Gregorian calendar began.
bool IsDroppedDay(vancal::GregorianDate date) {
    return date.year == 1582 && date.month == 10 && date.day >= 5 && date.day <= 14;
}

}  // namespace

std::optional<vancal::GregorianDate> ParseDate(std::string_view text, std::string& why) {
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
    const vancal::GregorianDate date{static_cast<std::int16_t>(year),
                                     static_cast<std::int16_t>(month),
                                     static_cast<std::int16_t>(day)};
    const int length = vancal::MonthLength(date.year, date.month);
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

vancal::GregorianDate NextDay(vancal::GregorianDate date) {
    if (date.year == 1582 && date.month == 10 && date.day == 4) return {1582, 10, 15};
    if (date.day < vancal::MonthLength(date.year, date.month)) {
        ++date.day;
    } else if (date.month < 12) {
        date.day = 1;
        ++date.month;
    } else {
        date = {static_cast<std::int16_t>(date.year + 1), 1, 1};
    }
    return date;
}

}  // namespace facts
