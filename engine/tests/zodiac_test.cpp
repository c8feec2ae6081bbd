// Zodiac signs and the solar-Hijri year.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/calendar.h"

namespace vancal {
namespace {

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
        EXPECT_EQ(SolarHijriYear({c.year, c.month, c.day}), c.solarHijriYear);
    }
}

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
void CheckYear(std::int16_t februaryLength, int piscesDays) {
    constexpr int Lengths[] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::string previous;
    int previousDay = 10;  // 31 December is Capricorn's day 10
    std::map<std::string, int> days;
    for (std::int16_t month = 1; month <= 12; ++month) {
        const int length = month == 2 ? februaryLength : Lengths[month - 1];
        for (std::int16_t day = 1; day <= length; ++day) {
            SCOPED_TRACE(testing::Message() << month << "-" << day);
            const ZodiacResult result =
                FindZodiacSign(month, day, februaryLength, ConverterNameSet);
            ASSERT_TRUE(result.found);
            const std::string name = result.zodiacName;
            const bool sameSign = (month == 1 && day == 1) || name == previous;
            EXPECT_EQ(result.dayInSign, sameSign ? previousDay + 1 : 1);
            ++days[name];
            previous = name;
            previousDay = result.dayInSign;
        }
    }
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
    CheckYear(28, 29);
}
TEST(FindZodiacSign, LeapYearRunsOn) {
    CheckYear(29, 30);
}

ZodiacResult ScanTable(std::int16_t month, std::int16_t day, std::int16_t februaryLength,
                       const CalendarNameSet& names) {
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
    for (const std::int16_t februaryLength :
         {std::int16_t{28}, std::int16_t{29}, std::int16_t{30}}) {
        for (const std::int16_t month : values) {
            for (const std::int16_t day : values) {
                SCOPED_TRACE(testing::Message() << month << "-" << day << " / " << februaryLength);
                const ZodiacResult fast = FindZodiacSign(month, day, februaryLength, SaverNameSet);
                const ZodiacResult scan = ScanTable(month, day, februaryLength, SaverNameSet);
                ASSERT_EQ(fast.found, scan.found);
                if (!scan.found) continue;
                EXPECT_EQ(fast.zodiacName, scan.zodiacName);
                EXPECT_EQ(fast.dayInSign, scan.dayInSign);
            }
        }
    }
    EXPECT_FALSE(FindZodiacSign(4, 31, 28, ConverterNameSet).found);
    EXPECT_FALSE(FindZodiacSign(2, 29, 28, ConverterNameSet).found);
}

TEST(SolarHijriYear, TurnsOnTheTwentyThirdOfSeptember) {
    EXPECT_EQ(SolarHijriYear({2001, 9, 22}), 1379);
    EXPECT_EQ(SolarHijriYear({2001, 9, 23}), 1380);
    EXPECT_EQ(SolarHijriYear({2001, 3, 21}), 1379);
    EXPECT_EQ(SolarHijriYear({2001, 10, 1}), 1380);
    EXPECT_EQ(SolarHijriYear({-32768, 1, 1}), static_cast<std::int16_t>(-32768 - 622));
}

}  // namespace
}  // namespace vancal
