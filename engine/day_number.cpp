// Day numbers, the February rule, month lengths, weekdays, the day of the year, the 1582
// switch and the proleptic Gregorian calendar.
#include "engine/calendar.h"

namespace vancal {
namespace {

// floor(x) for the magnitudes below (far inside 64 bits), without a library call: the
// conversion cuts toward zero, and a cut that went up is taken one down.
std::int32_t FloorToInt(double x) {
    const auto cut = static_cast<std::int64_t>(x);
    return static_cast<std::int32_t>(static_cast<double>(cut) > x ? cut - 1 : cut);
}

}  // namespace

DayNumber ToDayNumber(GregorianDate date) noexcept {
    // No year zero: -1 is the astronomical year 0, and an input year 0 counts as -1.
    std::int32_t y = date.year;
    if (y < 0) y += 1;

    // Count from March, so that February's length only matters at the end of a year.
    std::int32_t jy, jm;
    if (date.month > 2) {
        jy = y;
        jm = date.month + 1;
    } else {
        jy = y - 1;
        jm = date.month + 13;
    }

    // Each product is rounded to a double before floor; the sum of whole numbers is exact,
    // so it is taken in integers. For any 16-bit year, month and day it lies well inside
    // 32 bits.
    DayNumber j = FloorToInt(30.6001 * jm) + FloorToInt(365.25 * jy) + date.day + 1720995;

    // From 15 October 1582 on, drop the Julian leap days of the century years not
    // divisible by 400.
    constexpr std::int32_t GregorianStart = 15 + 31 * (10 + 12 * 1582);  // 588829
    if (date.day + 31 * (date.month + 12 * y) >= GregorianStart) {
        // The conversions cut toward zero, as trunc does.
        const auto ja = static_cast<std::int16_t>(0.01 * jy);  // the century
        j = j + 2 - ja + static_cast<std::int32_t>(0.25 * ja);
    }
    return j;
}

GregorianDate FromDayNumber(DayNumber day) noexcept {
    // Count in 400-year Gregorian cycles (146097 days) from 1 March of 4801 BC, or in
    // 4-year Julian cycles before the switch; both start in March, so that February's
    // length only matters at the end of a counted year.
    constexpr DayNumber FirstGregorianDay = 2299161;  // 15 October 1582
    std::int32_t centuries = 0, days = 0;
    if (day >= FirstGregorianDay) {
        const std::int32_t a = day + 32044;
        const std::int32_t cycles = (4 * a + 3) / 146097;
        centuries = cycles;
        days = a - 146097 * cycles / 4;
    } else {
        days = day + 32082;
    }
    const std::int32_t years = (4 * days + 3) / 1461;
    const std::int32_t dayOfYear = days - 1461 * years / 4;
    const std::int32_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int32_t dayOfMonth = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::int32_t month = monthFromMarch + 3 - 12 * (monthFromMarch / 10);
    std::int32_t year = 100 * centuries + years - 4800 + monthFromMarch / 10;
    if (year <= 0) year -= 1;  // no year zero
    return {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(dayOfMonth)};
}

std::int16_t FebruaryLength(std::int16_t year) noexcept {
    std::int16_t length = 28;
    if (year % 4 == 0) length = 29;
    if (year % 100 == 0 && year % 400 != 0 && year > 1582) length = 28;
    return length;
}

std::int16_t MonthLength(std::int16_t year, std::int16_t month) noexcept {
    constexpr std::int16_t Lengths[12] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 ? FebruaryLength(year) : Lengths[month - 1];
}

std::int16_t WeekdayOf(DayNumber day) noexcept {
    // Day number 0 was a Monday; the weekday counts from Saturday.
    return static_cast<std::int16_t>((static_cast<std::uint32_t>(day) + 2u) % 7u);
}

float DayOfYear(GregorianDate date) noexcept {
    // Month lengths up to the date's month; all sums are whole numbers far below 2^24, so
    // summing in integers gives the single-precision sum exactly.
    constexpr std::int16_t DaysBeforeMonth[13] = {0,   0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};
    const int month = date.month < 1 ? 1 : (date.month > 12 ? 13 : date.month);
    int days = month == 13 ? 365 : DaysBeforeMonth[month];
    if (month > 2 && FebruaryLength(date.year) == 29) days += 1;
    return static_cast<float>(days + date.day);
}

bool IsDroppedDay(GregorianDate date) noexcept {
    return date.year == 1582 && date.month == 10 && date.day >= 5 && date.day <= 14;
}

GregorianDate NextDay(GregorianDate date) noexcept {
    if (date.year == 1582 && date.month == 10 && date.day == 4) return {1582, 10, 15};
    if (date.day < MonthLength(date.year, date.month)) {
        ++date.day;
    } else if (date.month < 12) {
        date.day = 1;
        ++date.month;
    } else {
        date = {static_cast<std::int16_t>(date.year + 1), 1, 1};
    }
    return date;
}

ProlepticDate ProlepticDateOf(DayNumber day) noexcept {
    // Days from 1 March of year 0 (day number 1721120), counted in 400-year cycles of
    // 146097 days; in 64 bits, so that no 32-bit day number overflows.
    const std::int64_t z = std::int64_t{day} - 1721120;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;  // [0, 146096]
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // [0, 399]
    const std::int64_t dayOfYear =
        dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);              // [0, 365]
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;                   // [0, 11]
    const std::int64_t dayOfMonth = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;  // [1, 31]
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    return {static_cast<std::int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)),
            static_cast<std::int16_t>(month), static_cast<std::int16_t>(dayOfMonth)};
}

}  // namespace vancal
