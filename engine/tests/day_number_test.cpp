// Day numbers, the February rule, weekdays and the day of the year.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/calendar.h"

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
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        EXPECT_EQ(ToDayNumber(c.date), c.dayNumber);
        EXPECT_EQ(WeekdayOf(c.dayNumber), c.weekday);
    }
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
TEST(ToDayNumber, EveryRealDayFollowsTheDayBefore) {
    DayNumber previous = ToDayNumber({1, 1, 1}) - 1;
    for (int year = 1; year <= 9999; ++year) {
        const auto y = static_cast<std::int16_t>(year);
        for (std::int16_t month = 1; month <= 12; ++month) {
            constexpr int Lengths[] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            const int length = month == 2 ? FebruaryLength(y) : Lengths[month - 1];
            for (std::int16_t day = 1; day <= length; ++day) {
                if (year == 1582 && month == 10 && day > 4 && day < 15) continue;  // skipped days
                const DayNumber d = ToDayNumber({y, month, day});
                ASSERT_EQ(d, previous + 1) << year << "-" << month << "-" << day;
                ASSERT_EQ(WeekdayOf(d), (WeekdayOf(previous) + 1) % 7);
                if (year >= 1583) {
                    ASSERT_EQ(d - CivilDays(year, month, day), 1721120);
                }
                previous = d;
            }
        }
    }
}

TEST(ToDayNumber, AnySixteenBitDateGivesAValueWithoutOverflow) {
    constexpr std::int16_t Extremes[] = {
        std::numeric_limits<std::int16_t>::min(), -1, 0, 1, 2, 12, 13, 31,
        std::numeric_limits<std::int16_t>::max()};
    for (const std::int16_t year : Extremes) {
        for (const std::int16_t month : Extremes) {
            for (const std::int16_t day : Extremes) {
                const DayNumber d = ToDayNumber({year, month, day});  // sanitizers watch here
                EXPECT_LT(WeekdayOf(d), 7);
                EXPECT_GE(WeekdayOf(d), 0);
                EXPECT_GE(DayOfYear({year, month, day}), -32768.0f);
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
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        EXPECT_EQ(DayOfYear(c.date), c.dayOfYear);
    }
}

}  // namespace
}  // namespace vancal
