// Day numbers, the February rule, weekdays and the day of the year.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/calendar.h"
#include "engine/tests/test_values.h"

namespace vancal {
namespace {

struct DayNumberCase {
    GregorianDate date;
    DayNumber dayNumber;
    std::int16_t weekday;
};

TEST(ToDayNumber, KnownDays) {
    constexpr DayNumberCase cases[] = {
        {{2000, 1, 1}, 2451545, 0},    // Saturday
        {{1582, 10, 15}, 2299161, 6},  // first Gregorian day, a Friday
        {{1582, 10, 4}, 2299160, 5},   // the Julian day before it
        {{1582, 10, 14}, 2299170, 1},  // a day that never was counts on in the Julian calendar
        {{1582, 10, 24}, 2299170, 1},
        {{-1, 1, 1}, 1721058, 5},
        {{0, 1, 1}, 1721058, 5},  // no year zero: 0 reads as -1
        {{1, 1, 1}, 1721424, 0},
        {{1970, 1, 1}, 2440588, 5},  // Thursday
        {{2099, 12, 31}, 2488069, 5},
        {{2000, 4, 31}, 2451666, 2},  // 31 April counts on to 1 May
        {{2000, 5, 1}, 2451666, 2},
        {{1999, 2, 30}, 2451240, 3},  // 30 February of a common year is 2 March
        {{1849, 11, 15}, 2396712, 5},
        {{2100, 3, 11}, 2488139, 5},
    };
    for (const DayNumberCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.date));
        EXPECT_EQ(ToDayNumber(c.date), c.dayNumber);
        EXPECT_EQ(WeekdayOf(c.dayNumber), c.weekday);
    }
}

// The programs count Unix seconds and days from this constant; it must be the clock's first day.
TEST(ToDayNumber, UnixEpochDayIsTheFirstOfJanuary1970) {
    EXPECT_EQ(ToDayNumber({1970, 1, 1}), UnixEpochDay);
}

// Days since 1 March of year 0 in the proleptic Gregorian calendar, by integer arithmetic
// that is independent of the engine's floating-point steps.
std::int32_t CivilDays(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * ((month + 9) % 12) + 2) / 5 + day - 1;
    return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
}

// From year 1 on; before it the February rule reads the year as written, the day count as
// astronomical, and the two part ways.
// FromDayNumber gives each day back, NextDay walks to it from the day before, and its
// proleptic Gregorian date is the one the independent count gives that day number.
TEST(ToDayNumber, EveryRealDayFollowsTheDayBeforeAndReadsBack) {
    DayNumber previous = ToDayNumber({1, 1, 1}) - 1;
    GregorianDate expected{1, 1, 1};
    for (int year = 1; year <= 9999; ++year) {
        const auto y = static_cast<std::int16_t>(year);
        for (std::int16_t month = 1; month <= 12; ++month) {
            const std::int16_t length = MonthLength(y, month);
            for (std::int16_t day = 1; day <= length; ++day) {
                const GregorianDate date{y, month, day};
                const bool skipped = year == 1582 && month == 10 && day > 4 && day < 15;
                ASSERT_EQ(IsDroppedDay(date), skipped) << year << "-" << month << "-" << day;
                if (skipped) continue;
                ASSERT_EQ(expected, date);
                expected = NextDay(date);
                const DayNumber d = ToDayNumber(date);
                ASSERT_EQ(d, previous + 1) << year << "-" << month << "-" << day;
                ASSERT_EQ(WeekdayOf(d), (WeekdayOf(previous) + 1) % 7);
                ASSERT_EQ(FromDayNumber(d), date) << d;
                const ProlepticDate proleptic = ProlepticDateOf(d);
                ASSERT_EQ(CivilDays(proleptic.year, proleptic.month, proleptic.day) + 1721120, d);
                if (year >= 1583) {
                    ASSERT_EQ(d - CivilDays(year, month, day), 1721120);
                    ASSERT_EQ(proleptic, (ProlepticDate{year, month, day}));
                }
                previous = d;
            }
        }
    }
    EXPECT_EQ(expected, (GregorianDate{10000, 1, 1}));
}

TEST(ProlepticDateOf, TheGregorianCalendarCarriedBack) {
    struct Case {
        DayNumber day;
        ProlepticDate date;
    };
    constexpr Case cases[] = {
        {2299161, {1582, 10, 15}},                         // the first Gregorian day
        {2299160, {1582, 10, 14}},                         // the Julian 4 October
        {1721424, {0, 12, 30}},                            // the Julian 1 January of year 1
        {1721426, {1, 1, 1}},                              // the Julian 3 January of year 1
        {1721120, {0, 3, 1}},      {1721119, {0, 2, 29}},  // year 0 is a leap year
        {0, {-4713, 11, 24}},      {2440588, {1970, 1, 1}},
        {5373484, {9999, 12, 31}}, {-1000000, {-7451, 12, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(ProlepticDateOf(c.day), c.date);
    }
    // The extremes of the day numbers, as the sanitizers watch the arithmetic.
    EXPECT_EQ(ProlepticDateOf(std::numeric_limits<DayNumber>::max()),
              (ProlepticDate{5874898, 6, 3}));
    EXPECT_EQ(ProlepticDateOf(std::numeric_limits<DayNumber>::min()),
              (ProlepticDate{-5884323, 5, 15}));
}

// Any 16-bit year, month and day gives a day number (the sanitizers watch the arithmetic),
// and at the extremes the count still runs on by one from each day to the next. None of
// these dates lies at the 1582 switch, where the count goes back ten days.
TEST(ToDayNumber, AnySixteenBitDateCountsOnWithoutOverflow) {
    constexpr std::int16_t Max = std::numeric_limits<std::int16_t>::max();
    constexpr std::int16_t Extremes[] = {
        std::numeric_limits<std::int16_t>::min(), -1, 0, 1, 2, 12, 13, 31, Max};
    for (const std::int16_t year : Extremes) {
        for (const std::int16_t month : Extremes) {
            for (const std::int16_t day : Extremes) {
                if (day == Max) continue;  // no next day in 16 bits
                SCOPED_TRACE(testing::Message() << year << "-" << month << "-" << day);
                const auto next = static_cast<std::int16_t>(day + 1);
                const std::int64_t today = ToDayNumber({year, month, day});
                EXPECT_EQ(std::int64_t{ToDayNumber({year, month, next})}, today + 1);
                EXPECT_EQ(DayOfYear({year, month, next}), DayOfYear({year, month, day}) + 1.0f);
            }
        }
    }
    EXPECT_EQ(WeekdayOf(std::numeric_limits<DayNumber>::max()), (2147483647u + 2u) % 7u);
}

TEST(FebruaryLength, JulianUpTo1582AndGregorianAfter) {
    struct Case {
        std::int16_t year;
        std::int16_t length;
    };
    constexpr Case cases[] = {{1500, 29}, {1600, 29}, {1996, 29}, {2000, 29}, {1700, 28},
                              {1900, 28}, {1999, 28}, {2100, 28}, {1582, 28}, {1580, 29},
                              {1800, 28}, {2400, 29}, {-4, 29},   {0, 29},    {-100, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(FebruaryLength(c.year), c.length);
    }
}

TEST(DayOfYear, CountsTheMonthsBeforeTheDate) {
    struct Case {
        GregorianDate date;
        float dayOfYear;
    };
    constexpr Case cases[] = {
        {{1999, 1, 1}, 1.0f},     {{1999, 3, 1}, 60.0f},    {{2000, 3, 1}, 61.0f},
        {{2000, 12, 31}, 366.0f}, {{1999, 12, 31}, 365.0f}, {{1900, 3, 1}, 60.0f},
        {{2000, 2, 29}, 60.0f},   {{1500, 12, 31}, 366.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.date));
        EXPECT_EQ(DayOfYear(c.date), c.dayOfYear);
    }
}

// Every day of a common and of a leap year: the day of the year is the count of days since
// 1 January, by day numbers.
TEST(DayOfYear, EveryDayOf1999And2000IsItsDistanceFromTheFirstOfJanuary) {
    for (const std::int16_t year : {std::int16_t{1999}, std::int16_t{2000}}) {
        const DayNumber firstOfJanuary = ToDayNumber({year, 1, 1});
        int days = 0;
        for (std::int16_t month = 1; month <= 12; ++month) {
            for (std::int16_t day = 1; day <= MonthLength(year, month); ++day) {
                const GregorianDate date{year, month, day};
                ASSERT_EQ(DayOfYear(date),
                          static_cast<float>(ToDayNumber(date) - firstOfJanuary + 1))
                    << year << "-" << month << "-" << day;
                ++days;
            }
        }
        EXPECT_EQ(days, year == 2000 ? 366 : 365);
        EXPECT_EQ(DayOfYear({year, 12, 31}), static_cast<float>(days));
    }
}

TEST(MonthLength, ThirtyOrThirtyOneAndFebruaryByTheYear) {
    struct Case {
        std::int16_t year, month, length;
    };
    constexpr Case cases[] = {
        {1999, 1, 31},    {1999, 2, 28},  {1999, 3, 31}, {1999, 4, 30}, {1999, 5, 31},
        {1999, 6, 30},    {1999, 7, 31},  {1999, 8, 31}, {1999, 9, 30}, {1999, 10, 31},
        {1999, 11, 30},   {1999, 12, 31}, {2000, 2, 29}, {1900, 2, 28}, {1500, 2, 29},
        {2000, 4, 30},    {1999, 0, 0},   {1999, 13, 0}, {1999, -1, 0}, {1999, -32768, 0},
        {1999, 32767, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(MonthLength(c.year, c.month), c.length);
    }
}

}  // namespace
}  // namespace vancal
