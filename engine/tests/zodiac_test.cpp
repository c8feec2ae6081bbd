// Zodiac signs and the solar-Hijri year.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/calendar.h"
#include "engine/tests/test_values.h"
#include "engine/zodiac_table.h"

namespace vancal {
namespace {

// Checks FindZodiacSign, which gives the sign and the day within it in a chosen set of names, and
// SolarHijriYear, which numbers the year from a whole date. Picked dates and walks through a
// common and a leap year test the answers, and the table and both name columns are compared with
// written-out rows. ScanTable repeats the search as a plain loop, and a grid of ordinary and
// extreme arguments must give the same result from both.
struct ZodiacCase {
    std::int16_t year, month, day;
    Name20 converterName;
    std::int16_t dayInSign;
    std::int16_t solarHijriYear;
};

TEST(FindZodiacSign, KnownDays) {
    constexpr ZodiacCase cases[] = {
        {1999, 1, 20, u8"الجدي", 30, 1377},   {1999, 1, 21, u8"الدلو", 1, 1377},
        {1999, 2, 19, u8"الدلو", 30, 1377},   {1999, 2, 20, u8"الحوت", 1, 1377},
        {1999, 2, 28, u8"الحوت", 9, 1377},    {1999, 3, 1, u8"الحوت", 10, 1377},
        {1999, 3, 20, u8"الحوت", 29, 1377},   {1999, 3, 21, u8"الحمل", 1, 1377},
        {2000, 2, 29, u8"الحوت", 10, 1378},   {2000, 3, 1, u8"الحوت", 11, 1378},
        {2000, 3, 20, u8"الحوت", 30, 1378},   {2000, 3, 21, u8"الحمل", 1, 1378},
        {2001, 9, 22, u8"السنبلة", 31, 1379}, {2001, 9, 23, u8"الميزان", 1, 1380},
        {2001, 12, 31, u8"الجدي", 10, 1380},  {2002, 1, 1, u8"الجدي", 11, 1380},
        {2001, 12, 21, u8"القوس", 30, 1380},  {2001, 10, 22, u8"الميزان", 30, 1380},
    };
    for (const ZodiacCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const ZodiacResult result =
            FindZodiacSign(c.month, c.day, FebruaryLength(c.year), ConverterNameSet);
        ASSERT_TRUE(result.found);
        EXPECT_EQ(std::string(result.zodiacName), c.converterName.view());
        EXPECT_EQ(result.dayInSign, c.dayInSign);
        // The year number depends on the date alone, not on the sign found above. 31 December 2001
        // and 1 January 2002 both give 1380, as 2001 - 621 and 2002 - 622.
        EXPECT_EQ(SolarHijriYear({c.year, c.month, c.day}), c.solarHijriYear);
    }
}

// One row of the zodiac table with its name in each set.
struct ZodiacRow {
    std::int8_t month, firstDay, lastDay, signDaysBefore;
    Name20 saverName, converterName;
};

// The row index is the only link between the table and the names, so a row moved in one has to
// move in both name sets too. The list runs from 21 January round to 1 to 20 January, whose 10
// days before it are 22 to 31 December.
TEST(ZodiacTable, HoldsTheListedRowsAndBothNameColumns) {
    // clang-format off
    constexpr ZodiacRow rows[ZodiacRowCount] = {
        /* 0 */ {1, 21, 31, 0, u8"الـــدلـــو", u8"الدلو"},
        /* 1 */ {2, 1, 19, 11, u8"الـــدلـــو", u8"الدلو"},
        /* 2 */ {2, 20, 28, 0, u8"الـحـوت", u8"الحوت"},
        /* 3 */ {3, 1, 20, 9, u8"الـحـوت", u8"الحوت"},
        /* 4 */ {3, 21, 31, 0, u8"الـحـمــل", u8"الحمل"},
        /* 5 */ {4, 1, 20, 11, u8"الـحـمــل", u8"الحمل"},
        /* 6 */ {4, 21, 30, 0, u8"الـثـــــور", u8"الثور"},
        /* 7 */ {5, 1, 21, 10, u8"الـثـــــور", u8"الثور"},
        /* 8 */ {5, 22, 31, 0, u8"الـجـوزاء", u8"الجوزاء"},
        /* 9 */ {6, 1, 21, 10, u8"الـجـوزاء", u8"الجوزاء"},
        /* 10 */ {6, 22, 30, 0, u8"السرطان", u8"السرطان"},
        /* 11 */ {7, 1, 22, 9, u8"السرطان", u8"السرطان"},
        /* 12 */ {7, 23, 31, 0, u8"الأســــــد", u8"الأسد"},
        /* 13 */ {8, 1, 22, 9, u8"الأســــــد", u8"الأسد"},
        /* 14 */ {8, 23, 31, 0, u8"الســـنبلة", u8"السنبلة"},
        /* 15 */ {9, 1, 22, 9, u8"الســـنبلة", u8"السنبلة"},
        /* 16 */ {9, 23, 30, 0, u8"المـيـزان", u8"الميزان"},
        /* 17 */ {10, 1, 22, 8, u8"المـيـزان", u8"الميزان"},
        /* 18 */ {10, 23, 31, 0, u8"الـعـقرب", u8"العقرب"},
        /* 19 */ {11, 1, 21, 9, u8"الـعـقرب", u8"العقرب"},
        /* 20 */ {11, 22, 30, 0, u8"الـقـــوس", u8"القوس"},
        /* 21 */ {12, 1, 21, 9, u8"الـقـــوس", u8"القوس"},
        /* 22 */ {12, 22, 31, 0, u8"الجــــدي", u8"الجدي"},
        /* 23 */ {1, 1, 20, 10, u8"الجــــدي", u8"الجدي"},
    };
    // clang-format on
    for (int r = 0; r < ZodiacRowCount; ++r) {
        SCOPED_TRACE(r);
        const ZodiacEntry& row = ZodiacTable[r];
        EXPECT_EQ(int{row.month}, int{rows[r].month});
        EXPECT_EQ(int{row.firstDay}, int{rows[r].firstDay});
        EXPECT_EQ(int{row.lastDay}, int{rows[r].lastDay});
        EXPECT_EQ(int{row.signDaysBefore}, int{rows[r].signDaysBefore});
        EXPECT_EQ(Field(SaverNameSet.ZodiacNames[r]), Field(rows[r].saverName));
        EXPECT_EQ(Field(ConverterNameSet.ZodiacNames[r]), Field(rows[r].converterName));
    }
    EXPECT_EQ(Field(LeapPiscesName), Field(Name20{u8"الحوت"}));
}

// From 29 February to 20 March of a leap year the search returns LeapPiscesName whichever set is
// passed in, so the saver's stretched spelling gives way to the plain one. Outside those days the
// name comes from the set.
TEST(FindZodiacSign, SaverNamesAreStretchedExceptOnTheLeapDays) {
    const ZodiacResult common = FindZodiacSign(2, 28, 28, SaverNameSet);
    EXPECT_EQ(std::string(common.zodiacName), Name20{u8"الـحـوت"}.view());
    const ZodiacResult leapDay = FindZodiacSign(2, 29, 29, SaverNameSet);
    EXPECT_EQ(std::string(leapDay.zodiacName), Name20{u8"الحوت"}.view());
    const ZodiacResult leapMarch = FindZodiacSign(3, 5, 29, SaverNameSet);
    EXPECT_EQ(std::string(leapMarch.zodiacName), Name20{u8"الحوت"}.view());
    EXPECT_EQ(std::string(FindZodiacSign(1, 21, 28, SaverNameSet).zodiacName),
              Name20{u8"الـــدلـــو"}.view());
}

// Over a whole year the day within the sign runs on by one and restarts at 1 with each
// sign; each sign has its listed length.
void CheckYear(std::int16_t year, int piscesDays) {
    const std::int16_t februaryLength = FebruaryLength(year);
    std::string previous;
    int previousDay = 10;  // 31 December is Capricorn's day 10
    std::map<std::string, int> days;
    for (std::int16_t month = 1; month <= 12; ++month) {
        for (std::int16_t day = 1; day <= MonthLength(year, month); ++day) {
            SCOPED_TRACE(testing::Message() << month << "-" << day);
            // The converter's names are needed for the counts by name below. With the saver's set
            // a leap year would split Pisces between two spellings, 9 days stretched and 21 plain,
            // and neither would reach 30.
            const ZodiacResult result =
                FindZodiacSign(month, day, februaryLength, ConverterNameSet);
            ASSERT_TRUE(result.found);
            const std::string name = result.zodiacName;
            // On 1 January previous is still empty, so the day is declared a continuation: 10 + 1
            // = 11.
            const bool sameSign = (month == 1 && day == 1) || name == previous;
            EXPECT_EQ(result.dayInSign, sameSign ? previousDay + 1 : 1);
            ++days[name];
            previous = name;
            previousDay = result.dayInSign;
        }
    }
    // Capricorn's 30 days join 1 to 20 January and 22 to 31 December under one name. With Pisces
    // at 29 the lengths add up to the whole year: 6 * 31 + 5 * 30 + 29 = 365.
    const std::map<std::string, int> expected = {
        {std::string(Name20{u8"الحمل"}.view()), 31},
        {std::string(Name20{u8"الثور"}.view()), 31},
        {std::string(Name20{u8"الجوزاء"}.view()), 31},
        {std::string(Name20{u8"السرطان"}.view()), 31},
        {std::string(Name20{u8"الأسد"}.view()), 31},
        {std::string(Name20{u8"السنبلة"}.view()), 31},
        {std::string(Name20{u8"الميزان"}.view()), 30},
        {std::string(Name20{u8"العقرب"}.view()), 30},
        {std::string(Name20{u8"القوس"}.view()), 30},
        {std::string(Name20{u8"الجدي"}.view()), 30},
        {std::string(Name20{u8"الدلو"}.view()), 30},
        {std::string(Name20{u8"الحوت"}.view()), piscesDays},
    };
    EXPECT_EQ(days, expected);
}

TEST(FindZodiacSign, CommonYearRunsOn) {
    CheckYear(1999, 29);
}
// Pisces takes the leap day: 20 to 29 February and 1 to 20 March make 10 + 20 = 30 days, against 9
// + 20 in a common year.
TEST(FindZodiacSign, LeapYearRunsOn) {
    CheckYear(2000, 30);
}

ZodiacResult ScanTable(std::int16_t month, std::int16_t day, std::int16_t februaryLength,
                       const CalendarNameSet& names) {
    // This has to precede the loop, where the common-year row would also match but count one day
    // short: 1 March would be 9 + 0 + 1 = 10 instead of 11.
    if (februaryLength == 29 && month == 3 && day <= 20) {
        return {true, LeapPiscesName.c_str(), static_cast<std::int16_t>(day + 10)};
    }
    if (februaryLength == 29 && month == 2 && day == 29) return {true, LeapPiscesName.c_str(), 10};
    for (int r = 0; r < ZodiacRowCount; ++r) {
        const ZodiacEntry& row = ZodiacTable[r];
        if (row.month == month && row.firstDay <= day && day <= row.lastDay) {
            return {true, names.ZodiacNames[r].c_str(),
                    static_cast<std::int16_t>(row.signDaysBefore + (day - row.firstDay) + 1)};
        }
    }
    return {false, nullptr, 0};
}

TEST(FindZodiacSign, AgreesWithAPlainScanForAnyMonthAndDay) {
    std::vector<std::int16_t> values = {-32768, -129, -128, 127, 128, 255, 256, 32767};
    for (int v = -3; v <= 35; ++v)
        values.push_back(static_cast<std::int16_t>(v));
    // Only 29 switches on the leap rules. With 30 the search uses the common-year rows, so 30
    // February is still not found.
    for (const std::int16_t februaryLength :
         {std::int16_t{28}, std::int16_t{29}, std::int16_t{30}}) {
        for (const std::int16_t month : values) {
            for (const std::int16_t day : values) {
                SCOPED_TRACE(testing::Message() << month << "-" << day << " / " << februaryLength);
                const ZodiacResult fast = FindZodiacSign(month, day, februaryLength, SaverNameSet);
                const ZodiacResult scan = ScanTable(month, day, februaryLength, SaverNameSet);
                ASSERT_EQ(fast.found, scan.found);
                if (!scan.found) continue;
                // This compares addresses, not text, so both searches must have picked the same
                // name field. Rows 0 and 1 spell the same sign but hold separate copies, and
                // taking one for the other would fail here.
                EXPECT_EQ(fast.zodiacName, scan.zodiacName);
                EXPECT_EQ(fast.dayInSign, scan.dayInSign);
            }
        }
    }
    // The grid proves only that the two searches agree; these lines state outright that such days
    // are missing.
    EXPECT_FALSE(FindZodiacSign(4, 31, 28, ConverterNameSet).found);
    EXPECT_FALSE(FindZodiacSign(2, 29, 28, ConverterNameSet).found);
}

TEST(SolarHijriYear, TurnsOnTheTwentyThirdOfSeptember) {
    EXPECT_EQ(SolarHijriYear({2001, 9, 22}), 1379);
    EXPECT_EQ(SolarHijriYear({2001, 9, 23}), 1380);
    EXPECT_EQ(SolarHijriYear({2001, 3, 21}), 1379);
    // Day 1 is below 23, so a test of the day alone would put October before the turn; the month
    // has to decide first.
    EXPECT_EQ(SolarHijriYear({2001, 10, 1}), 1380);
    // January lies before the turn, so 622 is taken off. The result, -33390, does not fit in 16
    // bits and wraps to 32146.
    EXPECT_EQ(SolarHijriYear({-32768, 1, 1}), static_cast<std::int16_t>(-32768 - 622));
}

}  // namespace
}  // namespace vancal
