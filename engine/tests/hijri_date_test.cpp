// The Hijri year table and the Hijri date of a day number.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>

#include "engine/calendar.h"
#include "engine/hijri_year_table.h"
#include "engine/tests/test_values.h"
#include "test_support/allocation_counter.h"

namespace vancal {
namespace {

// Turns a row's twelve flags into one text, Muharram first, so that a whole year is compared and
// printed at once. A 1 stands for a month of 30 days and a 0 for 29. A flag with any other value
// would give another character and fail the comparison.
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
    // The flags and the first days must agree: a year has 12 * 29 = 348 days plus one for each 1.
    // The row for 1266 has seven of them, so 355 days, and 2396712 + 355 = 2397067 is the first
    // day of 1267. In the same way 1523 has six, and 2487785 + 354 = 2488139.
    constexpr Row rows[] = {
        {1266, 2396712, 15, 11, 1849, "111010100101"}, {1267, 2397067, 5, 11, 1850, "011101010010"},
        {1400, 2444198, 20, 11, 1979, "101010010110"}, {1420, 2451286, 17, 4, 1999, "001001101110"},
        {1440, 2458372, 10, 9, 2018, "101101101010"},  {1523, 2487785, 22, 3, 2099, "110100100110"},
        {1524, 2488139, 11, 3, 2100, "110101010011"},
    };
    for (const Row& expected : rows) {
        SCOPED_TRACE(expected.hijriYear);
        // The rows run without a gap from 1266, so the year less 1266 is the index. The check of
        // hijriYear that follows would show a row that is missing or out of place.
        const HijriYearRecord& row = HijriYearTable[expected.hijriYear - 1266];
        EXPECT_EQ(row.hijriYear, expected.hijriYear);
        EXPECT_EQ(row.muharramDay, expected.muharramDay);
        EXPECT_EQ(row.gregorianDay, expected.day);
        EXPECT_EQ(row.gregorianMonth, expected.month);
        EXPECT_EQ(row.gregorianYear, expected.year);
        EXPECT_EQ(FlagDigits(row), expected.flags);
    }
}

// The month flags of every year, ten years to a line: the line's first year, then one group
// of twelve digits per year, Muharram first.
struct FlagLine {
    std::int16_t firstYear;
    // Each entry is two literals that the compiler joins into one. The space at the end of the
    // first half is needed: without it the fifth and sixth years would run together into one word
    // of 24 digits.
    const char* flags;
};
// clang-format off
constexpr FlagLine FlagGrid[] = {
    {1266, "111010100101 011101010010 101101101001 010101101100 101010101101 "
           "010101010101 101010100101 101101010010 101110101001 010111010100"},
    {1276, "101011011010 010101011011 001010101011 010101010101 011010101010 "
           "101011010100 101011101010 010101110101 001001101110 100100110111"},
    {1286, "010010011011 010101010101 011010101010 101011010101 001011011010 "
           "100101011101 010010011011 101001001101 110100100101 110110010010"},
    {1296, "110110101010 011010110101 010010110110 101001010110 110100101010 "
           "111010010011 011101001001 011101100100 101101101010 010101110101"},
    {1306, "010010110110 101001010110 101101001010 110110100100 110111010010 "
           "010111011001 001011011100 100101011101 010010101101 101001010101"},
    {1316, "101101001010 101101101001 010101110100 100101110110 010010110111 "
           "001001010111 010100101011 011010010101 011011001010 101011010101"},
    {1326, "010101011011 001001011101 100100101101 110010010101 110101001010 "
           "111010100101 011011010010 101011010101 010101011010 101010101011"},
    {1336, "010101001011 011010100101 011101010010 101110101001 001101110100 "
           "101010110110 010101010110 101010101010 110101010010 110110101001"},
    {1346, "010111010100 101011101010 010011011101 001001101110 100100101110 "
           "101010100110 110101010100 110110101010 010110110101 001010110110"},
    {1356, "100100110111 010010011011 101001001011 101100100101 101101010100 "
           "101101101010 010101101101 010010101101 101001010101 110100100101"},
    {1366, "111010010010 111011001001 011011010100 101011101010 010101101011 "
           "010010101011 011010010101 101101001001 101110100100 101110110010"},
    {1376, "010110110101 001010111010 100101011011 010010101011 010101010101 "
           "011010110010 011011011001 001011101100 100101101110 010010101110"},
    {1386, "101001010110 110100101010 110101010101 010110101010 101010110101 "
           "010010111011 001001011011 100100101011 101010010101 101101001010"},
    {1396, "101110100101 010110101010 101010110101 010101010110 101010010110 "
           "110101001010 111010100101 011101010010 011011101001 001101101010"},
    {1406, "101010101101 010101010101 101010100101 101101010010 101110101001 "
           "010110110100 100110111010 010011011011 001001011101 010100101101"},
    {1416, "101010100101 101011010100 101011101010 010101101101 001001101110 "
           "100100101111 010010010111 010101001011 011010100101 011011010100"},
    {1426, "101011011010 100101011011 010010011011 101001001011 110100100101 "
           "110110010010 110110101001 010110110100 101011010110 100101010110"},
    {1436, "110010101011 011010010011 011101001001 011101100100 101101101010 "
           "010101110101 001010110110 100101010110 101010101010 110101010100"},
    {1446, "110110110010 010111011001 001011011010 100101011101 010010101101 "
           "101001010101 101010101010 101101010101 010101101010 100101110101"},
    {1456, "010010110110 101001010111 010100101011 011010010011 011101001010 "
           "101101010101 010101101010 101001101101 010100101101 101010010101"},
    {1466, "110101001001 110110100100 110111010010 011011010101 001101011010 "
           "101010101011 010101001011 011010100101 011101010010 011101101001"},
    {1476, "001101110100 100101110110 010010110110 101001011010 110101001011 "
           "010110101001 010111010100 101011011010 010011011101 001001011110"},
    {1486, "100100101110 101010010110 110101001010 110110101001 010110110100 "
           "101010110110 100100110111 010010010111 101001001011 101100100101"},
    {1496, "101101010010 101101101001 010101101010 101010101101 100101010101 "
           "110100100101 110110010010 111011001001 011011010100 101011101010"},
    {1506, "010101101011 001010101101 010101010101 101010101001 101101010100 "
           "101110110010 010110110101 001010111010 100101011011 010010101011"},
    {1516, "010101010101 011010101010 101011010101 001011101010 100101101101 "
           "010010101110 101001001110 110100100110 110101010011"},
};
// clang-format on

TEST(HijriYearTable, EveryRowHasTheFlagsOfTheGrid) {
    int years = 0;
    for (const FlagLine& line : FlagGrid) {
        std::istringstream words(line.flags);
        std::string flags;
        // Reading by words splits the line at its spaces, and offset is the word's place in the
        // line: the third word of the line for 1276 belongs to 1278.
        for (int offset = 0; words >> flags; ++offset) {
            const int year = line.firstYear + offset;
            SCOPED_TRACE(year);
            // These two are assertions because the year is used as an index right after; a year
            // outside the table must end the test before the array is read.
            ASSERT_GE(year, 1266);
            ASSERT_LE(year, 1524);
            EXPECT_EQ(FlagDigits(HijriYearTable[year - 1266]), flags);
            EXPECT_EQ(year, 1266 + years) << "the grid runs year by year";
            ++years;
        }
    }
    // Together with the year-by-year check this shows that the grid covers the table completely:
    // 25 lines of ten years and a last line of nine make 259.
    EXPECT_EQ(years, HijriYearCount);
}

TEST(HijriYearTable, GregorianColumnsAreTheDateOfTheFirstDay) {
    for (const HijriYearRecord& row : HijriYearTable) {
        SCOPED_TRACE(row.hijriYear);
        // The Gregorian columns repeat what muharramDay already says, so the two are held against
        // each other for each row; a change to one of them needs the same change to the other.
        EXPECT_EQ(ToDayNumber({row.gregorianYear, row.gregorianMonth, row.gregorianDay}),
                  row.muharramDay);
        const HijriDateResult first = ToHijriDate(row.muharramDay);
        if (row.hijriYear == 1524) {
            EXPECT_FALSE(first.found);  // the last row only closes 1523
        } else {
            EXPECT_EQ(first, (HijriDateResult{true, {row.hijriYear, 1, 1}}));
        }
    }
}

// Covers both ends of the table and the first change of month. 14 December 1849 is offset 29 and
// so the 30th of Muharram; the day after is offset 30 and must open month 2. The days just outside
// the table must give a cleared date as well as a false flag.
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
        SCOPED_TRACE(testing::PrintToString(c.gregorian));
        EXPECT_EQ(ToHijriDate(ToDayNumber(c.gregorian)), (HijriDateResult{c.found, c.hijri}));
    }
}

// Each day's Hijri date is the successor of the day before, with month lengths from the flags.
TEST(ToHijriDate, EveryCoveredDayFollowsTheDayBefore) {
    const DayNumber first = HijriYearTable[0].muharramDay;
    const DayNumber end = HijriYearTable[HijriYearCount - 1].muharramDay;
    // A made-up day before the table: with its length set to 29 below, its successor is 1 Muharram
    // 1266, so the first covered day needs no special case in the loop.
    HijriDate previous{1265, 12, 29};
    for (DayNumber d = first; d < end; ++d) {
        const HijriDateResult result = ToHijriDate(d);
        ASSERT_TRUE(result.found) << d;
        // For the made-up year 1265 the index would be -1. The maximum keeps it at 0, and the row
        // is then not used, since the length comes from the constant 29.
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
        ASSERT_EQ(result.date, expected) << d;
        previous = result.date;
    }
    // The loop must end on the last day of 1523, whose twelfth flag is 0, so the month closes on
    // the 29th.
    EXPECT_EQ(previous, (HijriDate{1523, 12, 29}));
}

// The table read the plain way: the first year row whose range holds the day, then the
// months walked one by one; a day outside every row is not found and has a cleared date.
HijriDateResult ScanTable(DayNumber d) {
    // Stops one row short of the end because each row needs the next one as its upper limit. The
    // last row, 1524, therefore serves only as the end of 1523.
    for (int k = 0; k + 1 < HijriYearCount; ++k) {
        if (HijriYearTable[k].muharramDay <= d && d < HijriYearTable[k + 1].muharramDay) {
            // For 1 January 2000 the offset is 2451545 - 2451286 = 259 in the year 1420. Its first
            // eight months take 235 days and the ninth has 30, so end goes from 235 to 265 and
            // passes 259. The day is 259 - 235 + 1 = 25, which gives 25 Ramadan 1420.
            int offset = d - HijriYearTable[k].muharramDay;
            int end = 0;
            for (int m = 1; m <= 12; ++m) {
                const int start = end;
                end += 29 + HijriYearTable[k].monthFlags[m - 1];
                // Must be strictly greater: end is the offset of the first day after the month.
                // With a 30-day Muharram, offset 29 is still its last day, while offset 30 belongs
                // to the next month.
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
    // An ASSERT returns only from the function it stands in, here the lambda, so a mismatch is
    // reported and the loops go on to the remaining days.
    auto check = [](DayNumber d) { ASSERT_EQ(ToHijriDate(d), ScanTable(d)) << d; };
    for (DayNumber d = HijriYearTable[0].muharramDay - 500;
         d < HijriYearTable[HijriYearCount - 1].muharramDay + 500; ++d) {
        check(d);
    }
    // The extreme values show that the range is checked before any subtraction: the lowest day
    // number less a row's first day would overflow 32 bits.
    for (const DayNumber d :
         {std::numeric_limits<DayNumber>::min(), -1, 0, 1, std::numeric_limits<DayNumber>::max()}) {
        check(d);
    }
}

// Every day of the table reads back to its day number, and of all the year, month and day
// triples around the table exactly the table's days are found; nothing is allocated.
TEST(FromHijriDate, IsTheInverseOfToHijriDate) {
    const long allocations = test_support::AllocationCount();
    const DayNumber first = HijriYearTable[0].muharramDay;
    const DayNumber end = HijriYearTable[HijriYearCount - 1].muharramDay;
    for (DayNumber d = first; d < end; ++d) {
        ASSERT_EQ(FromHijriDate(ToHijriDate(d).date), (DayNumberResult{true, d}));
    }
    // This part goes the other way. It tries 262 years, 15 months and 33 days, about 130,000
    // triples, most of them no date in the table. Each triple that is found must read back as
    // itself, so no two can share a day number, and a count equal to the table's days then shows
    // that exactly those dates are accepted.
    int found = 0;
    for (std::int16_t year = 1264; year <= 1525; ++year) {
        for (std::int16_t month = -1; month <= 13; ++month) {
            for (std::int16_t day = -1; day <= 31; ++day) {
                const HijriDate date{year, month, day};
                const DayNumberResult result = FromHijriDate(date);
                if (!result.found) {
                    // A date that is not found must also leave the day number at 0, so no leftover
                    // value can be taken for a day.
                    ASSERT_EQ(result.day, 0);
                    continue;
                }
                ++found;
                ASSERT_EQ(ToHijriDate(result.day), (HijriDateResult{true, date}));
                // Ties the month length to the same rule: a day that was found may not lie beyond
                // the length given for its month.
                ASSERT_EQ(HijriMonthLength(year, month) >= day, true);
            }
        }
    }
    EXPECT_EQ(found, end - first);
    EXPECT_EQ(test_support::AllocationCount(), allocations);
    EXPECT_EQ(FromHijriDate(FirstTableHijriDate), (DayNumberResult{true, first}));
    EXPECT_EQ(FromHijriDate(LastTableHijriDate), (DayNumberResult{true, end - 1}));
}

TEST(FromHijriDate, DatesTheTableDoesNotHold) {
    // Covers each way to miss: a year before or after the table, the closing year 1524, month 0 or
    // 13, day 0, and a day past the month's end. The years -1445 and 32767 would index far outside
    // the array if the range were not checked first.
    constexpr HijriDate missing[] = {
        {1265, 12, 29}, {1523, 12, 30}, {1524, 1, 1},  {1445, 13, 1},
        {1445, 0, 1},   {1445, 9, 0},   {1445, 9, 31}, {1445, 9, 30},  // Ramadan 1445 has 29 days
        {-1445, 9, 1},  {32767, 1, 1},
    };
    for (const HijriDate& date : missing) {
        SCOPED_TRACE(testing::PrintToString(date));
        EXPECT_EQ(FromHijriDate(date), (DayNumberResult{false, 0}));
    }
    // The flags of 1445 are 110101010100: the eighth is 1, so 30 days, and the ninth is 0, so 29.
    EXPECT_EQ(HijriMonthLength(1445, 8), 30);
    EXPECT_EQ(HijriMonthLength(1445, 9), 29);
    // The row for 1524 does hold flags, the first of them 1, yet the length is 0 and not 30,
    // because that year counts as not covered.
    EXPECT_EQ(HijriMonthLength(1524, 1), 0);
}

// The adjustment moves the day number before the lookup; a stored value outside -2 to 2
// counts as none, and a moved day can leave the table at either end.
TEST(AdjustedHijriDate, MovesTheDayBeforeTheLookup) {
    const DayNumber ramadan1445 = FromHijriDate({1445, 9, 1}).day;
    struct Case {
        long stored;
        std::int16_t taken;
    };
    // 65535 has the same low 16 bits as -1. It must give 0, so the range has to be tested on the
    // full long before the value is narrowed.
    constexpr Case cases[] = {{-3, 0}, {-2, -2}, {-1, -1}, {0, 0},
                              {1, 1},  {2, 2},   {3, 0},   {65535, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(HijriAdjustOf(c.stored), c.taken);
    }
    // 1 Ramadan 1445 under each adjustment; Sha'ban 1445 has 30 days.
    struct Shown {
        std::int16_t adjust;
        HijriDate date;
    };
    // The rows for -3 and 3 show that the lookup applies the limit itself, so a caller that passes
    // an unchecked value gets the plain date and not one moved by three days.
    constexpr Shown shown[] = {
        {-3, {1445, 9, 1}}, {-2, {1445, 8, 29}}, {-1, {1445, 8, 30}}, {0, {1445, 9, 1}},
        {1, {1445, 9, 2}},  {2, {1445, 9, 3}},   {3, {1445, 9, 1}},
    };
    for (const Shown& s : shown) {
        EXPECT_EQ(AdjustedHijriDate(ramadan1445, s.adjust), (HijriDateResult{true, s.date}))
            << s.adjust;
    }
    EXPECT_EQ(AdjustedHijriDate(ramadan1445 - 1, 1), (HijriDateResult{true, {1445, 9, 1}}));

    const DayNumber first = FromHijriDate(FirstTableHijriDate).day;
    const DayNumber last = FromHijriDate(LastTableHijriDate).day;
    // Only the moved day counts, not the one passed in: first + 1 lies in the table, but two days
    // back is first - 1, which does not. One day later the move lands exactly on the first date.
    EXPECT_FALSE(AdjustedHijriDate(first + 1, -2).found);
    EXPECT_EQ(AdjustedHijriDate(first + 2, -2), (HijriDateResult{true, FirstTableHijriDate}));
    EXPECT_FALSE(AdjustedHijriDate(last - 1, 2).found);
    EXPECT_EQ(AdjustedHijriDate(last - 2, 2), (HijriDateResult{true, LastTableHijriDate}));
    // The reverse also holds: a day outside the table gets a date when the adjustment brings it
    // inside, here from two days before the first date and, on the next line, from two days after
    // the last.
    EXPECT_EQ(AdjustedHijriDate(first - 2, 2), (HijriDateResult{true, FirstTableHijriDate}));
    EXPECT_EQ(AdjustedHijriDate(last + 2, -2), (HijriDateResult{true, LastTableHijriDate}));
}

}  // namespace
}  // namespace vancal
