// Day facts, the four seasons and the two name sets.
#include <gtest/gtest.h>

#include <string>

#include "engine/calendar.h"
#include "test_support/allocation_counter.h"

namespace vancal {
namespace {

std::string Text(const char* cp1256) {
    return cp1256 == nullptr ? "(null)" : cp1256;
}

TEST(ComputeDayFacts, FirstOfJanuary2000) {
    const DayFacts facts = ComputeDayFacts({2000, 1, 1}, ConverterNameSet);
    EXPECT_EQ(facts.februaryLength, 29);
    EXPECT_EQ(facts.dayNumber, 2451545);
    EXPECT_EQ(facts.weekday, 0);
    EXPECT_EQ(Text(ConverterNameSet.WeekdayNames[facts.weekday].c_str()),
              Name20{u8"الـسـبـت"}.view());
    ASSERT_TRUE(facts.hijriFound);
    EXPECT_EQ(facts.hijri.year, 1420);
    EXPECT_EQ(facts.hijri.month, 9);
    EXPECT_EQ(facts.hijri.day, 25);
    ASSERT_TRUE(facts.starFound);
    EXPECT_EQ(Text(facts.starName), Name20{u8"القلب"}.view());
    EXPECT_EQ(facts.dayInStar, 13);
    EXPECT_EQ(Text(facts.localSeasonName), Name20{u8"المربعانية"}.view());
    EXPECT_EQ(facts.dayInLocalSeason, 26);
    ASSERT_TRUE(facts.zodiacFound);
    EXPECT_EQ(Text(facts.zodiacName), Name20{u8"الجدي"}.view());
    EXPECT_EQ(facts.dayInSign, 11);
    EXPECT_EQ(facts.solarHijriYear, 1378);
    EXPECT_EQ(Text(facts.season), Name20{u8"الشتاء"}.view());
}

TEST(ComputeDayFacts, LeapDay2000) {
    const DayFacts facts = ComputeDayFacts({2000, 2, 29}, ConverterNameSet);
    EXPECT_EQ(facts.februaryLength, 29);
    EXPECT_EQ(facts.weekday, 3);
    EXPECT_EQ(facts.hijri.year, 1420);
    EXPECT_EQ(facts.hijri.month, 11);
    EXPECT_EQ(facts.hijri.day, 24);
    EXPECT_EQ(Text(facts.starName), Name20{u8"سعد بلع"}.view());
    EXPECT_EQ(facts.dayInStar, 7);
    EXPECT_EQ(Text(facts.localSeasonName), Name20{u8"العقارب"}.view());
    EXPECT_EQ(facts.dayInLocalSeason, 20);
    EXPECT_EQ(Text(facts.zodiacName), Name20{u8"الحوت"}.view());
    EXPECT_EQ(facts.dayInSign, 10);
    EXPECT_EQ(facts.solarHijriYear, 1378);
    EXPECT_EQ(Text(facts.season), Name20{u8"الشتاء"}.view());
}

TEST(ComputeDayFacts, ConvertersFirstDate) {
    const DayFacts facts = ComputeDayFacts({1994, 6, 22}, ConverterNameSet);
    EXPECT_EQ(facts.weekday, 4);
    EXPECT_EQ(Text(facts.season), Name20{u8"الصيف"}.view());
}

TEST(FourSeasonOf, TurnsOnTheListedDays) {
    struct Case {
        std::int16_t month, day;
        Name20 season;
    };
    constexpr Case cases[] = {
        {1, 15, u8"الشتاء"}, {2, 29, u8"الشتاء"},  {3, 20, u8"الشتاء"},  {3, 21, u8"الربيع"},
        {4, 1, u8"الربيع"},  {5, 31, u8"الربيع"},  {6, 20, u8"الربيع"},  {6, 21, u8"الصيف"},
        {7, 1, u8"الصيف"},   {8, 31, u8"الصيف"},   {9, 22, u8"الصيف"},   {9, 23, u8"الخريف"},
        {10, 1, u8"الخريف"}, {11, 30, u8"الخريف"}, {12, 20, u8"الخريف"}, {12, 21, u8"الشتاء"},
        {3, -1, u8"الربيع"},  // a negative day reads as a large unsigned one
        {0, 1, u8"الشتاء"},  {13, 1, u8"الشتاء"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "-" << c.day);
        EXPECT_EQ(Text(FourSeasonOf(c.month, c.day)), c.season.view());
    }
}

TEST(ComputeDayFacts, TheTwoNameSetsDifferOnlyInTheZodiacName) {
    int differingNames = 0;
    for (std::int16_t month = 1; month <= 12; ++month) {
        for (std::int16_t day = 1; day <= 31; ++day) {
            const GregorianDate date{2000, month, day};
            const DayFacts saver = ComputeDayFacts(date, SaverNameSet);
            const DayFacts converter = ComputeDayFacts(date, ConverterNameSet);
            ASSERT_EQ(saver.zodiacFound, converter.zodiacFound);
            EXPECT_EQ(saver.dayNumber, converter.dayNumber);
            EXPECT_EQ(saver.hijri.day, converter.hijri.day);
            EXPECT_EQ(saver.starName, converter.starName);
            EXPECT_EQ(saver.dayInSign, converter.dayInSign);
            EXPECT_EQ(saver.solarHijriYear, converter.solarHijriYear);
            EXPECT_EQ(saver.season, converter.season);
            if (saver.zodiacFound && Text(saver.zodiacName) != Text(converter.zodiacName))
                ++differingNames;
        }
    }
    EXPECT_GT(differingNames, 300);  // only Cancer is written alike in both sets
    EXPECT_EQ(Text(ComputeDayFacts({2000, 1, 21}, SaverNameSet).zodiacName),
              Name20{u8"الـــدلـــو"}.view());
    EXPECT_EQ(Text(ComputeDayFacts({2000, 1, 21}, ConverterNameSet).zodiacName),
              Name20{u8"الدلو"}.view());
}

TEST(NameSets, HoldTheirTextsInTheirOrder) {
    // The weekday texts are shared; the saver counts from Sunday, the converter from Saturday.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(SaverNameSet.WeekdayNames[i].view(),
                  ConverterNameSet.WeekdayNames[(i + 1) % 7].view());
    }
    EXPECT_EQ(SaverNameSet.GregorianMonthNames[3].view(), Name20{u8"إبـريـــــل"}.view());
    EXPECT_EQ(ConverterNameSet.GregorianMonthNames[3].view(), Name20{u8"ابريل"}.view());
    EXPECT_EQ(ConverterNameSet.GregorianMonthNames[4].view(),
              "\xE3\xDC\xC7\xED\xE6");  // one tatweel
    EXPECT_EQ(SaverNameSet.HijriMonthNames[8].view(), Name20{u8"رمـضـــــان"}.view());
    EXPECT_EQ(ConverterNameSet.HijriMonthNames[11].view(), Name20{u8"ذوالحجة"}.view());
    for (const CalendarNameSet* set : {&SaverNameSet, &ConverterNameSet}) {
        for (int r = 0; r < ZodiacRowCount; r += 2) {
            EXPECT_EQ(set->ZodiacNames[r].view(), set->ZodiacNames[r + 1].view()) << r;
        }
    }
}

TEST(ComputeDayFacts, EveryDayOfTheTableFindsAllThreeAndNothingIsAllocated) {
    const long before = test_support::AllocationCount();
    int days = 0;
    for (std::int16_t year = 1849; year <= 2100; ++year) {
        for (std::int16_t month = 1; month <= 12; ++month) {
            constexpr int Lengths[] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            const int length = month == 2 ? FebruaryLength(year) : Lengths[month - 1];
            for (std::int16_t day = 1; day <= length; ++day) {
                const DayFacts facts = ComputeDayFacts({year, month, day}, SaverNameSet);
                const DayNumber d = facts.dayNumber;
                const bool inTable = d >= 2396712 && d < 2488139;
                if (facts.hijriFound != inTable || !facts.starFound || !facts.zodiacFound) {
                    ADD_FAILURE() << year << "-" << month << "-" << day;
                }
                if (!inTable && (facts.hijri.year != 0 || facts.hijri.month != 0)) {
                    ADD_FAILURE() << "not-found Hijri fields hold values on " << d;
                }
                days += inTable;
            }
        }
    }
    EXPECT_EQ(days, 2488139 - 2396712);
    EXPECT_EQ(test_support::AllocationCount(), before);
}

TEST(ComputeDayFacts, ADayBeyondItsMonthClearsTheFlags) {
    const DayFacts facts = ComputeDayFacts({2001, 4, 31}, ConverterNameSet);
    EXPECT_TRUE(facts.hijriFound);  // 31 April counts on to 1 May
    EXPECT_FALSE(facts.starFound);
    EXPECT_FALSE(facts.zodiacFound);
    EXPECT_EQ(facts.starName, nullptr);
    EXPECT_EQ(facts.zodiacName, nullptr);
    EXPECT_EQ(facts.solarHijriYear, 0);
    EXPECT_NE(facts.season, nullptr);
}

}  // namespace
}  // namespace vancal
