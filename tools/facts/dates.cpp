// Dates on the command line of vancal-facts.
#include "tools/facts/dates.h"

#include <cstdio>

#include "engine/date_reading.h"

namespace facts {
namespace {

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

std::string HijriTableRange(std::string_view to) {
    return IsoText(vancal::FirstTableHijriDate) + " " + std::string(to) + " " +
           IsoText(vancal::LastTableHijriDate);
}

std::optional<vancal::HijriDate> ParseHijriDate(std::string_view text, std::string& why) {
    const std::optional<vancal::DateFields> fields = vancal::ReadDateText(text);
    if (!fields) {
        why = "is not a Hijri date of the form YYYY-MM-DD";
        return std::nullopt;
    }
    const auto [year, month, day] = *fields;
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
    const std::optional<vancal::DateFields> fields = vancal::ReadMonthText(text);
    if (!fields) {
        why = "is not a month of the form YYYY-MM";
        return std::nullopt;
    }
    const int year = fields->year, month = fields->month;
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
    const std::optional<vancal::DateFields> fields = vancal::ReadDateText(text);
    if (!fields) {
        why = "is not a date of the form YYYY-MM-DD";
        return std::nullopt;
    }
    const auto [year, month, day] = *fields;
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
