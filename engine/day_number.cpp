// Day numbers, the February rule, weekdays and the day of the year.
#include <cmath>

#include "engine/calendar.h"

namespace vancal {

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

    // Each product is rounded to a double before floor; the sum is exact. For any 16-bit
    // year, month and day the result lies well inside 32 bits.
    double julian = std::floor(30.6001 * jm) + std::floor(365.25 * jy) + date.day + 1720995.0;
    auto j = static_cast<DayNumber>(std::trunc(julian));

    // From 15 October 1582 on, drop the Julian leap days of the century years not
    // divisible by 400.
    constexpr std::int32_t GregorianStart = 15 + 31 * (10 + 12 * 1582);  // 588829
    if (date.day + 31 * (date.month + 12 * y) >= GregorianStart) {
        const auto ja = static_cast<std::int16_t>(std::trunc(0.01 * jy));  // the century
        j = j + 2 - ja + static_cast<std::int32_t>(std::trunc(0.25 * ja));
    }
    return j;
}

std::int16_t FebruaryLength(std::int16_t year) noexcept {
    std::int16_t length = 28;
    if (year % 4 == 0) length = 29;
    if (year % 100 == 0 && year % 400 != 0 && year > 1582) length = 28;
    return length;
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

}  // namespace vancal
