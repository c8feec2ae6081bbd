// Dates on the command line of vancal-facts.
#include "tools/facts/dates.h"

#include <charconv>
#include <cstdio>

namespace facts {
namespace {

// Reads the fixed-width digits of `text` at `at` into `value`; false when one is no digit.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    std::from_chars(text.data() + at, text.data() + at + count, value);
    return true;
}

// YYYY-MM-DD, or YYYY-MM when `day` is null, as digits only.
bool ReadFields(std::string_view text, int& year, int& month, int* day) {
    const std::size_t size = day != nullptr ? 10 : 7;
    return text.size() == size && text[4] == '-' && Digits(text, 0, 4, year) &&
           Digits(text, 5, 2, month) &&
           (day == nullptr || (text[7] == '-' && Digits(text, 8, 2, *day)));
}

std::string IsoText(vancal::HijriDate date) {
    char text[24];  // room for any three 16-bit numbers
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string MonthNotInTable() {
    return "is not a Hijri month of the table (" +
           IsoText(vancal::FirstTableHijriDate).substr(0, 7) + " to " +
           IsoText(vancal::LastTableHijriDate).substr(0, 7) + ")";
}

}  // namespace

std::string HijriTableRange() {
    return IsoText(vancal::FirstTableHijriDate) + " to " + IsoText(vancal::LastTableHijriDate);
}

std::optional<vancal::HijriDate> ParseHijriDate(std::string_view text, std::string& why) {
    int year = 0, month = 0, day = 0;
    if (!ReadFields(text, year, month, &day)) {
        why = "is not a Hijri date of the form YYYY-MM-DD";
        return std::nullopt;
    }
    const vancal::HijriDate date{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                                 static_cast<std::int16_t>(day)};
    if (vancal::FromHijriDate(date).found) return date;
    const int length = vancal::HijriMonthLength(date.year, date.month);
    why = "is not a Hijri date of the table (" + HijriTableRange() + ")";
    if (length != 0) {
        why += ": month " + std::to_string(month) + " of " + std::to_string(year) + " has " +
               std::to_string(length) + " days";
    }
    return std::nullopt;
}

std::optional<YearMonth> ParseMonth(std::string_view text, bool hijri, std::string& why) {
    int year = 0, month = 0;
    if (!ReadFields(text, year, month, nullptr)) {
        why = "is not a month of the form YYYY-MM";
        return std::nullopt;
    }
    const YearMonth result{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month)};
    if (hijri) {
        if (vancal::HijriMonthLength(result.year, result.month) != 0) return result;
        why = MonthNotInTable();
        return std::nullopt;
    }
    if (year == 0) {
        why = "is not a real month: there is no year 0";
        return std::nullopt;
    }
    if (month < 1 || month > 12) {
        why = "is not a real month: month " + std::to_string(month) + " is not a month (1 to 12)";
        return std::nullopt;
    }
    return result;
}

std::optional<vancal::GregorianDate> ParseDate(std::string_view text, std::string& why) {
    int year = 0, month = 0, day = 0;
    if (!ReadFields(text, year, month, &day)) {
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
    if (vancal::IsDroppedDay(date)) {
        why = "is not a real date: the calendar went from 4 to 15 October 1582";
        return std::nullopt;
    }
    return date;
}

}  // namespace facts
