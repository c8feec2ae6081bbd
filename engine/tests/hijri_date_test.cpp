// The Hijri year table and the Hijri date of a day number.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/calendar.h"

namespace vancal {
namespace {

std::string FlagDigits(const HijriYearRecord& row) {
    std::string digits;
    for (const std::uint8_t flag : row.monthFlags)
        digits += static_cast<char>('0' + flag);
    return digits;
}

TEST(HijriYearTable, HoldsTheListedRows) {
    struct Row {
        std::int16_t hijriYear;
        DayNumber muharramDay;
        std::int16_t day, month, year;
        const char* flags;
    };
    constexpr Row rows[] = {
        {1266, 2396712, 15, 11, 1849, "111010100101"}, {1267, 2397067, 5, 11, 1850, "011101010010"},
        {1400, 2444198, 20, 11, 1979, "101010010110"}, {1420, 2451286, 17, 4, 1999, "001001101110"},
        {1440, 2458372, 10, 9, 2018, "101101101010"},  {1523, 2487785, 22, 3, 2099, "110100100110"},
        {1524, 2488139, 11, 3, 2100, "110101010011"},
    };
    for (const Row& expected : rows) {
        SCOPED_TRACE(expected.hijriYear);
        const HijriYearRecord& row = HijriYearTable[expected.hijriYear - 1266];
        EXPECT_EQ(row.hijriYear, expected.hijriYear);
        EXPECT_EQ(row.muharramDay, expected.muharramDay);
        EXPECT_EQ(row.gregorianDay, expected.day);
        EXPECT_EQ(row.gregorianMonth, expected.month);
        EXPECT_EQ(row.gregorianYear, expected.year);
        EXPECT_EQ(FlagDigits(row), expected.flags);
    }
}

TEST(HijriYearTable, GregorianColumnsAreTheDateOfTheFirstDay) {
    for (const HijriYearRecord& row : HijriYearTable) {
        SCOPED_TRACE(row.hijriYear);
        EXPECT_EQ(ToDayNumber({row.gregorianYear, row.gregorianMonth, row.gregorianDay}),
                  row.muharramDay);
        const HijriDateResult first = ToHijriDate(row.muharramDay);
        if (row.hijriYear == 1524) {
            EXPECT_FALSE(first.found);  // the last row only closes 1523
        } else {
            EXPECT_TRUE(first.found);
            EXPECT_EQ(first.date.year, row.hijriYear);
            EXPECT_EQ(first.date.month, 1);
            EXPECT_EQ(first.date.day, 1);
        }
    }
}

TEST(ToHijriDate, KnownDays) {
    struct Case {
        GregorianDate gregorian;
        bool found;
        HijriDate hijri;
    };
    constexpr Case cases[] = {
        {{1849, 11, 15}, true, {1266, 1, 1}},
        {{1849, 11, 14}, false, {}},
        {{1849, 12, 14}, true, {1266, 1, 30}},
        {{1849, 12, 15}, true, {1266, 2, 1}},  // offset 30 is the end of a 30-day Muharram
        {{1850, 1, 1}, true, {1266, 2, 18}},
        {{1979, 11, 20}, true, {1400, 1, 1}},
        {{2000, 1, 1}, true, {1420, 9, 25}},
        {{2000, 2, 29}, true, {1420, 11, 24}},
        {{2099, 12, 31}, true, {1523, 10, 20}},
        {{2100, 3, 10}, true, {1523, 12, 29}},
        {{2100, 3, 11}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.gregorian.year << "-" << c.gregorian.month << "-" << c.gregorian.day);
        const HijriDateResult result = ToHijriDate(ToDayNumber(c.gregorian));
        ASSERT_EQ(result.found, c.found);
        if (!c.found) continue;
        EXPECT_EQ(result.date.year, c.hijri.year);
        EXPECT_EQ(result.date.month, c.hijri.month);
        EXPECT_EQ(result.date.day, c.hijri.day);
    }
}

// Each day's Hijri date is the successor of the day before, with month lengths from the flags.
TEST(ToHijriDate, EveryCoveredDayFollowsTheDayBefore) {
    const DayNumber first = HijriYearTable[0].muharramDay;
    const DayNumber end = HijriYearTable[HijriYearCount - 1].muharramDay;
    HijriDate previous{1265, 12, 29};
    for (DayNumber d = first; d < end; ++d) {
        const HijriDateResult result = ToHijriDate(d);
        ASSERT_TRUE(result.found) << d;
        const HijriYearRecord& previousRow = HijriYearTable[std::max(previous.year - 1266, 0)];
        const int previousLength =
            previous.year < 1266 ? 29 : 29 + previousRow.monthFlags[previous.month - 1];
        HijriDate expected = previous;
        if (previous.day < previousLength) {
            ++expected.day;
        } else {
            expected.day = 1;
            if (previous.month < 12) {
                ++expected.month;
            } else {
                expected.month = 1;
                ++expected.year;
            }
        }
        ASSERT_EQ(result.date.year, expected.year) << d;
        ASSERT_EQ(result.date.month, expected.month) << d;
        ASSERT_EQ(result.date.day, expected.day) << d;
        previous = result.date;
    }
    EXPECT_EQ(previous.year, 1523);
    EXPECT_EQ(previous.month, 12);
    EXPECT_EQ(previous.day, 29);
}

// The table read the plain way: the first year row whose range holds the day, then the
// months walked one by one.
HijriDateResult ScanTable(DayNumber d) {
    for (int k = 0; k + 1 < HijriYearCount; ++k) {
        if (HijriYearTable[k].muharramDay <= d && d < HijriYearTable[k + 1].muharramDay) {
            int offset = d - HijriYearTable[k].muharramDay;
            int end = 0;
            for (int m = 1; m <= 12; ++m) {
                const int start = end;
                end += 29 + HijriYearTable[k].monthFlags[m - 1];
                if (end > offset) {
                    return {true,
                            {HijriYearTable[k].hijriYear, static_cast<std::int16_t>(m),
                             static_cast<std::int16_t>(offset - start + 1)}};
                }
            }
        }
    }
    return {false, {}};
}

TEST(ToHijriDate, AgreesWithAPlainScanOfTheTableForAnyDayNumber) {
    auto check = [](DayNumber d) {
        const HijriDateResult fast = ToHijriDate(d);
        const HijriDateResult scan = ScanTable(d);
        ASSERT_EQ(fast.found, scan.found) << d;
        if (!scan.found) return;
        ASSERT_EQ(fast.date.year, scan.date.year) << d;
        ASSERT_EQ(fast.date.month, scan.date.month) << d;
        ASSERT_EQ(fast.date.day, scan.date.day) << d;
    };
    for (DayNumber d = HijriYearTable[0].muharramDay - 500;
         d < HijriYearTable[HijriYearCount - 1].muharramDay + 500; ++d) {
        check(d);
    }
    for (const DayNumber d :
         {std::numeric_limits<DayNumber>::min(), -1, 0, 1, std::numeric_limits<DayNumber>::max()}) {
        check(d);
    }
}

}  // namespace
}  // namespace vancal
