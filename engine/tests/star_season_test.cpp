// The star-season calendar.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "engine/calendar.h"

namespace vancal {
namespace {

struct StarCase {
    std::int16_t year, month, day;
    Name20 star;
    std::int16_t dayInStar;
    Name20 localSeason;
    std::int16_t dayInLocalSeason;
};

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
        ASSERT_TRUE(result.found);
        EXPECT_EQ(std::string(result.starName), c.star.view());
        EXPECT_EQ(result.dayInStar, c.dayInStar);
        EXPECT_EQ(std::string(result.localSeasonName), c.localSeason.view());
        EXPECT_EQ(result.dayInLocalSeason, c.dayInLocalSeason);
    }
}

// Over a whole year every count runs on by one and starts again at 1 with each new name;
// the lengths are those of the traditional calendar.
void CheckYear(std::int16_t februaryLength, int seasonDaysInWinterEnd, int saadAlSuudDays) {
    constexpr int Lengths[] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::string previousStar, previousSeason;
    int previousDayInStar = 0, previousDayInSeason = 0;
    std::map<std::string, int> starDays, seasonDays;
    for (std::int16_t month = 1; month <= 12; ++month) {
        const int length = month == 2 ? februaryLength : Lengths[month - 1];
        for (std::int16_t day = 1; day <= length; ++day) {
            SCOPED_TRACE(testing::Message() << month << "-" << day);
            const StarSeasonResult result = FindStarSeason(month, day, februaryLength);
            ASSERT_TRUE(result.found);
            const std::string star = result.starName, season = result.localSeasonName;
            if (month == 1 && day == 1) {
                EXPECT_EQ(result.dayInStar, 13);
                EXPECT_EQ(result.dayInLocalSeason, 26);
            } else {
                EXPECT_EQ(result.dayInStar, star == previousStar ? previousDayInStar + 1 : 1);
                EXPECT_EQ(result.dayInLocalSeason,
                          season == previousSeason ? previousDayInSeason + 1 : 1);
            }
            ++starDays[star];
            ++seasonDays[season];
            previousStar = star, previousSeason = season;
            previousDayInStar = result.dayInStar, previousDayInSeason = result.dayInLocalSeason;
        }
    }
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
    CheckYear(28, 39, 13);
}
TEST(FindStarSeason, LeapYearRunsOn) {
    CheckYear(29, 40, 14);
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
    auto fromRow = [day](const StarSeasonEntry& row) {
        return StarSeasonResult{
            true, row.starName.c_str(),
            static_cast<std::int16_t>(row.starDaysBefore + (day - row.firstDay) + 1),
            row.localSeasonName.c_str(),
            static_cast<std::int16_t>(row.seasonDaysBefore + (day - row.firstDay) + 1)};
    };
    if (februaryLength == 29 && month == 2 && day == 29) {
        return {true, LeapMarchStarRows[0].starName.c_str(), 7,
                LeapMarchStarRows[0].localSeasonName.c_str(), 20};
    }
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
    constexpr std::int16_t Extremes[] = {-32768, -129, -128, -1, 32767, 127, 128, 255, 256};
    std::vector<std::int16_t> values(std::begin(Extremes), std::end(Extremes));
    for (int v = -3; v <= 35; ++v)
        values.push_back(static_cast<std::int16_t>(v));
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

TEST(StarSeasonTable, NamesFitTheirFieldsWithZeroPadding) {
    for (const StarSeasonEntry& row : StarSeasonTable) {
        for (const Name20* name : {&row.starName, &row.localSeasonName}) {
            EXPECT_LE(name->size(), 11u);
            for (std::size_t i = name->size(); i < sizeof name->bytes; ++i)
                EXPECT_EQ(name->bytes[i], 0);
        }
    }
}

}  // namespace
}  // namespace vancal
