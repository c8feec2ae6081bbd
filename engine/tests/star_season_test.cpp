// The star-season calendar.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "engine/calendar.h"
#include "engine/star_season_table.h"
#include "engine/tests/test_values.h"

namespace vancal {
namespace {

// Checks FindStarSeason, which turns a month, a day and February's length into a star, a local
// season and the day reached in each, and checks the tables that hold those periods. Picked dates,
// walks through a common and a leap year, and impossible days test its answers directly.
// ScanTables works out the same answers by reading the rows in order, and the two are compared
// over a grid of ordinary and extreme arguments. A wrong row would mislead that scan too, so
// separate tests hold the tables against rows written out in full.
struct StarCase {
    std::int16_t year, month, day;
    Name20 star;
    std::int16_t dayInStar;
    Name20 localSeason;
    std::int16_t dayInLocalSeason;
};

// Many of these dates sit at seams: month ends, days when a star or season changes, and both ends
// of the year. 31 December 1999 is day 12 of its star and 1 January is day 13, so the count has to
// cross the new year without a restart.
TEST(FindStarSeason, KnownDays) {
    constexpr StarCase cases[] = {
        {1999, 1, 1, u8"القلب", 13, u8"المربعانية", 26},
        {1999, 1, 2, u8"الشولة", 1, u8"المربعانية", 27},
        {1999, 12, 31, u8"القلب", 12, u8"المربعانية", 25},
        {1999, 2, 28, u8"سعد بلع", 6, u8"العقارب", 19},
        {1999, 3, 1, u8"سعد بلع", 7, u8"العقارب", 20},
        {1999, 3, 20, u8"سعد السعود", 13, u8"العقارب", 39},
        {2000, 2, 29, u8"سعد بلع", 7, u8"العقارب", 20},
        {2000, 3, 1, u8"سعد بلع", 8, u8"العقارب", 21},
        {2000, 3, 6, u8"سعد بلع", 13, u8"العقارب", 26},
        {2000, 3, 7, u8"سعد السعود", 1, u8"العقارب", 27},
        {2000, 3, 20, u8"سعد السعود", 14, u8"العقارب", 40},
        {1999, 3, 21, u8"سعد الأخبية", 1, u8"الحميمين", 1},
        {2000, 3, 21, u8"سعد الأخبية", 1, u8"الحميمين", 1},
        {1999, 4, 30, u8"الرشاء", 2, u8"الذراعين", 15},
        {1999, 5, 1, u8"الرشاء", 3, u8"الذراعين", 16},
        {1999, 5, 11, u8"الرشاء", 13, u8"الذراعين", 26},
        {1999, 9, 5, u8"الطرفة", 13, u8"سهيل", 13},
        {1999, 9, 6, u8"الجبهة", 1, u8"سهيل", 14},
        {1999, 9, 19, u8"الجبهة", 14, u8"سهيل", 27},
        {1999, 9, 20, u8"الزبرة", 1, u8"سهيل", 28},
        {1999, 10, 15, u8"الصرفة", 13, u8"سهيل", 53},
        {1999, 6, 7, u8"الثريا", 1, u8"الثريا", 27},
        {1999, 12, 7, u8"الإكليلٍ", 1, u8"المربعانية", 1},
        {1900, 3, 1, u8"سعد بلع", 7, u8"العقارب", 20},  // 1900 is a common year
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const StarSeasonResult result = FindStarSeason(c.month, c.day, FebruaryLength(c.year));
        // This has to stop the test before the names are read: building a std::string from a null
        // pointer is undefined, and a failed search need not have a name.
        ASSERT_TRUE(result.found);
        EXPECT_EQ(std::string(result.starName), c.star.view());
        EXPECT_EQ(result.dayInStar, c.dayInStar);
        EXPECT_EQ(std::string(result.localSeasonName), c.localSeason.view());
        EXPECT_EQ(result.dayInLocalSeason, c.dayInLocalSeason);
    }
}

// Over a whole year every count runs on by one and starts again at 1 with each new name;
// the lengths are those of the traditional calendar.
void CheckYear(std::int16_t year, int seasonDaysInWinterEnd, int saadAlSuudDays) {
    const std::int16_t februaryLength = FebruaryLength(year);
    std::string previousStar, previousSeason;
    int previousDayInStar = 0, previousDayInSeason = 0;
    std::map<std::string, int> starDays, seasonDays;
    for (std::int16_t month = 1; month <= 12; ++month) {
        for (std::int16_t day = 1; day <= MonthLength(year, month); ++day) {
            SCOPED_TRACE(testing::Message() << month << "-" << day);
            const StarSeasonResult result = FindStarSeason(month, day, februaryLength);
            ASSERT_TRUE(result.found);
            const std::string star = result.starName, season = result.localSeasonName;
            // 1 January continues periods begun in December, which the walk has not seen, so its
            // counts are fixed. The table has 12 star days and 25 season days before it, giving 13
            // and 26.
            if (month == 1 && day == 1) {
                EXPECT_EQ(result.dayInStar, 13);
                EXPECT_EQ(result.dayInLocalSeason, 26);
            } else {
                // Star and season are followed separately because they can change on different
                // days: on 2 January the star is new and restarts at 1, while the season runs on
                // from 26 to 27.
                EXPECT_EQ(result.dayInStar, star == previousStar ? previousDayInStar + 1 : 1);
                EXPECT_EQ(result.dayInLocalSeason,
                          season == previousSeason ? previousDayInSeason + 1 : 1);
            }
            // Days are gathered by name, so the parts of a period at both ends of the year add up.
            // The maps are separate because the star that begins on 7 June shares its name with a
            // season.
            ++starDays[star];
            ++seasonDays[season];
            previousStar = star, previousSeason = season;
            previousDayInStar = result.dayInStar, previousDayInSeason = result.dayInLocalSeason;
        }
    }
    // The sizes are read before the lookups below, because operator[] adds a missing name with a
    // count of 0 and would change them.
    EXPECT_EQ(starDays.size(), 28u);
    EXPECT_EQ(seasonDays.size(), 12u);
    EXPECT_EQ(starDays[std::string(Name20{u8"الجبهة"}.view())], 14);
    EXPECT_EQ(starDays[std::string(Name20{u8"سعد السعود"}.view())], saadAlSuudDays);
    EXPECT_EQ(starDays[std::string(Name20{u8"الشولة"}.view())], 13);
    EXPECT_EQ(seasonDays[std::string(Name20{u8"العقارب"}.view())], seasonDaysInWinterEnd);
    EXPECT_EQ(seasonDays[std::string(Name20{u8"سهيل"}.view())], 53);
    EXPECT_EQ(seasonDays[std::string(Name20{u8"الوسم"}.view())], 52);
    // The year begins inside the star that ends it: 20 December to 1 January, 13 days.
    EXPECT_EQ(starDays[std::string(Name20{u8"القلب"}.view())], 13);
}

TEST(FindStarSeason, CommonYearRunsOn) {
    CheckYear(1999, 39, 13);
}
// The season grows from 19 + 20 days to 20 + 20 = 40. The star that holds the leap day still has
// 13 days, ending on 6 March instead of 7, so it is the next star, 7 to 20 March, that grows to
// 14.
TEST(FindStarSeason, LeapYearRunsOn) {
    CheckYear(2000, 40, 14);
}

TEST(FindStarSeason, DaysBeyondTheMonthFindNothing) {
    EXPECT_FALSE(FindStarSeason(4, 31, 28).found);
    EXPECT_FALSE(FindStarSeason(2, 29, 28).found);
    EXPECT_FALSE(FindStarSeason(2, 30, 29).found);
    EXPECT_FALSE(FindStarSeason(13, 1, 28).found);
    EXPECT_FALSE(FindStarSeason(3, 0, 29).found);
    EXPECT_FALSE(FindStarSeason(0, 0, 28).found);
}

// The tables read the plain way: the fixed leap day, the leap March rows, then the first
// table row, in order, that holds the day.
StarSeasonResult ScanTables(std::int16_t month, std::int16_t day, std::int16_t februaryLength) {
    // The row is taken by reference so that the name pointers lead into the table itself and stay
    // good after the return. A count is the days before the row, plus the offset within it, plus
    // one: 1 May is 2 + 0 + 1 = 3 for the star and 15 + 0 + 1 = 16 for the season.
    auto fromRow = [day](const StarSeasonEntry& row) {
        return StarSeasonResult{
            true, row.starName.c_str(),
            static_cast<std::int16_t>(row.starDaysBefore + (day - row.firstDay) + 1),
            row.localSeasonName.c_str(),
            static_cast<std::int16_t>(row.seasonDaysBefore + (day - row.firstDay) + 1)};
    };
    // No row holds 29 February. The day before is 6 in the star and 19 in the season, hence 7 and
    // 20, and the first leap March row lends the names because both periods run on into March.
    if (februaryLength == 29 && month == 2 && day == 29) {
        return {true, LeapMarchStarRows[0].starName.c_str(), 7,
                LeapMarchStarRows[0].localSeasonName.c_str(), 20};
    }
    // This must come before the table, whose March rows carry common-year counts: 7 March would be
    // day 13 of the old star, not day 1 of the next. Days of 0 or less also enter here and find
    // nothing.
    if (februaryLength == 29 && month == 3 && day <= 20) {
        for (const StarSeasonEntry& row : LeapMarchStarRows) {
            if (row.firstDay <= day && day <= row.lastDay) return fromRow(row);
        }
        return {false, nullptr, 0, nullptr, 0};
    }
    for (const StarSeasonEntry& row : StarSeasonTable) {
        if (row.month == month && row.firstDay <= day && day <= row.lastDay) return fromRow(row);
    }
    return {false, nullptr, 0, nullptr, 0};
}

TEST(FindStarSeason, AgreesWithAPlainScanForAnyMonthAndDay) {
    // The 16-bit limits and the values around the 8-bit limits expose a search that narrows its
    // arguments or indexes with them unchecked.
    constexpr std::int16_t Extremes[] = {-32768, -129, -128, -1, 32767, 127, 128, 255, 256};
    std::vector<std::int16_t> values(std::begin(Extremes), std::end(Extremes));
    for (int v = -3; v <= 35; ++v)
        values.push_back(static_cast<std::int16_t>(v));
    // Only 29 selects the leap rules in the scan, so a length of 0 has to give the same answers as
    // 28.
    for (const std::int16_t februaryLength :
         {std::int16_t{28}, std::int16_t{29}, std::int16_t{0}}) {
        for (const std::int16_t month : values) {
            for (const std::int16_t day : values) {
                const StarSeasonResult fast = FindStarSeason(month, day, februaryLength);
                const StarSeasonResult scan = ScanTables(month, day, februaryLength);
                SCOPED_TRACE(testing::Message() << month << "-" << day << " / " << februaryLength);
                ASSERT_EQ(fast.found, scan.found);
                if (!scan.found) continue;
                EXPECT_STREQ(fast.starName, scan.starName);
                EXPECT_STREQ(fast.localSeasonName, scan.localSeasonName);
                EXPECT_EQ(fast.dayInStar, scan.dayInStar);
                EXPECT_EQ(fast.dayInLocalSeason, scan.dayInLocalSeason);
            }
        }
    }
}

// int{} widens the numbers, so a one-byte value is printed as a number and not as a character.
// Field takes all 20 bytes, so whatever follows the end of a name has to match as well.
void ExpectSameRow(const StarSeasonEntry& actual, const StarSeasonEntry& expected) {
    EXPECT_EQ(int{actual.month}, int{expected.month});
    EXPECT_EQ(int{actual.firstDay}, int{expected.firstDay});
    EXPECT_EQ(int{actual.lastDay}, int{expected.lastDay});
    EXPECT_EQ(Field(actual.starName), Field(expected.starName));
    EXPECT_EQ(Field(actual.localSeasonName), Field(expected.localSeasonName));
    EXPECT_EQ(int{actual.seasonDaysBefore}, int{expected.seasonDaysBefore});
    EXPECT_EQ(int{actual.starDaysBefore}, int{expected.starDaysBefore});
}

// Periods are cut at month ends, and the days-before columns carry the count over the cut. Row 12
// holds two days of April, so row 13 opens May with 2 star days and 13 + 2 = 15 season days before
// it. Rows are compared by index, so their order matters too; 1 January comes last, after the
// December row it continues.
TEST(StarSeasonTable, HoldsTheListedRows) {
    // Month, first and last day, star, local season, days of the season and of the star
    // before the first day.
    // clang-format off
    constexpr StarSeasonEntry rows[StarSeasonRowCount] = {
        /* 0 */ {1, 2, 14, u8"الشولة", u8"المربعانية", 26, 0},
        /* 1 */ {1, 15, 27, u8"النعائم", u8"الشبط", 0, 0},
        /* 2 */ {1, 28, 31, u8"البلدة", u8"الشبط", 13, 0},
        /* 3 */ {2, 1, 9, u8"البلدة", u8"الشبط", 17, 4},
        /* 4 */ {2, 10, 22, u8"سعد الذابح", u8"العقارب", 0, 0},
        /* 5 */ {2, 23, 28, u8"سعد بلع", u8"العقارب", 13, 0},
        /* 6 */ {3, 1, 7, u8"سعد بلع", u8"العقارب", 19, 6},
        /* 7 */ {3, 8, 20, u8"سعد السعود", u8"العقارب", 26, 0},
        /* 8 */ {3, 21, 31, u8"سعد الأخبية", u8"الحميمين", 0, 0},
        /* 9 */ {4, 1, 2, u8"سعد الأخبية", u8"الحميمين", 11, 11},
        /* 10 */ {4, 3, 15, u8"المقدم", u8"الحميمين", 13, 0},
        /* 11 */ {4, 16, 28, u8"المؤخر", u8"الذراعين", 0, 0},
        /* 12 */ {4, 29, 30, u8"الرشاء", u8"الذراعين", 13, 0},
        /* 13 */ {5, 1, 11, u8"الرشاء", u8"الذراعين", 15, 2},
        /* 14 */ {5, 12, 24, u8"الشرطين", u8"الثريا", 0, 0},
        /* 15 */ {5, 25, 31, u8"البطين", u8"الثريا", 13, 0},
        /* 16 */ {6, 1, 6, u8"البطين", u8"الثريا", 20, 7},
        /* 17 */ {6, 7, 19, u8"الثريا", u8"الثريا", 26, 0},
        /* 18 */ {6, 20, 30, u8"الدبران", u8"التويبع", 0, 0},
        /* 19 */ {7, 1, 2, u8"الدبران", u8"التويبع", 11, 11},
        /* 20 */ {7, 3, 15, u8"الهقعة", u8"الجوزاء", 0, 0},
        /* 21 */ {7, 16, 28, u8"الهنعة", u8"الجوزاء", 13, 0},
        /* 22 */ {7, 29, 31, u8"الذراع", u8"المرزم", 0, 0},
        /* 23 */ {8, 1, 10, u8"الذراع", u8"المرزم", 3, 3},
        /* 24 */ {8, 11, 23, u8"النثرة", u8"الكليبين", 0, 0},
        /* 25 */ {8, 24, 31, u8"الطرفة", u8"سهيل", 0, 0},
        /* 26 */ {9, 1, 5, u8"الطرفة", u8"سهيل", 8, 8},
        /* 27 */ {9, 6, 19, u8"الجبهة", u8"سهيل", 13, 0},
        /* 28 */ {9, 20, 30, u8"الزبرة", u8"سهيل", 27, 0},
        /* 29 */ {10, 1, 2, u8"الزبرة", u8"سهيل", 38, 11},
        /* 30 */ {10, 3, 15, u8"الصرفة", u8"سهيل", 40, 0},
        /* 31 */ {10, 16, 28, u8"العواء", u8"الوسم", 0, 0},
        /* 32 */ {10, 29, 31, u8"السماك", u8"الوسم", 13, 0},
        /* 33 */ {11, 1, 10, u8"السماك", u8"الوسم", 16, 3},
        /* 34 */ {11, 11, 23, u8"الغفر", u8"الوسم", 26, 0},
        /* 35 */ {11, 24, 30, u8"الزبانا", u8"الوسم", 39, 0},
        /* 36 */ {12, 1, 6, u8"الزبانا", u8"الوسم", 46, 7},
        /* 37 */ {12, 7, 19, u8"الإكليلٍ", u8"المربعانية", 0, 0},
        /* 38 */ {12, 20, 31, u8"القلب", u8"المربعانية", 13, 0},
        /* 39 */ {1, 1, 1, u8"القلب", u8"المربعانية", 25, 12},
    };
    // The leap day leaves 7 and 20 days before 1 March, where the common row has 6 and 19, so the
    // star reaches day 13 on 6 March. The second row has 26 season days before it in both kinds of
    // year: 20 + 6 or 19 + 7.
    constexpr StarSeasonEntry leapMarchRows[2] = {
        /* L0 */ {3, 1, 6, u8"سعد بلع", u8"العقارب", 20, 7},
        /* L1 */ {3, 7, 20, u8"سعد السعود", u8"العقارب", 26, 0},
    };
    // clang-format on
    for (int r = 0; r < StarSeasonRowCount; ++r) {
        SCOPED_TRACE(r);
        ExpectSameRow(StarSeasonTable[r], rows[r]);
    }
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(testing::Message() << "L" << r);
        ExpectSameRow(LeapMarchStarRows[r], leapMarchRows[r]);
    }
}

TEST(StarSeasonTable, NamesFitTheirFieldsWithZeroPadding) {
    for (const StarSeasonEntry& row : StarSeasonTable) {
        for (const Name20* name : {&row.starName, &row.localSeasonName}) {
            // The longest name, the star of row 8, has 11 characters with its space. UTF-8 would
            // need 21 bytes for it, more than the field has, so this limit holds only if names are
            // stored at one byte a character.
            EXPECT_LE(name->size(), 11u);
            for (std::size_t i = name->size(); i < sizeof name->bytes; ++i)
                EXPECT_EQ(name->bytes[i], 0);
        }
    }
}

}  // namespace
}  // namespace vancal
