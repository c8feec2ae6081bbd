// Day facts, the four seasons and the two name sets.
#include <gtest/gtest.h>

#include <string>

#include "engine/calendar.h"
#include "engine/four_season_table.h"
#include "engine/tests/test_values.h"
#include "test_support/allocation_counter.h"

namespace vancal {
namespace {

// Makes a std::string so that EXPECT_EQ compares the characters and not the addresses. A name that
// was not found is a null pointer, from which a std::string must not be built, so it becomes a
// visible "(null)" that differs from every expected name.
std::string Text(const char* cp1256) {
    return cp1256 == nullptr ? "(null)" : cp1256;
}

// Every field of a few days whose facts are known, the converter's first date among them.
TEST(ComputeDayFacts, KnownDays) {
    // The days in a star and in a local season count from 1: the days before the table row, plus
    // the distance from the row's first day, plus 1. For 1 January 2000 the row holds 25 and 12,
    // which gives day 26 of the season and day 13 of the star. 29 February 2000 has no row of its
    // own but counts on from the row that starts on the 23rd: 29 - 23 + 1 = 7, and 13 + 7 = 20.
    struct Case {
        GregorianDate date;
        std::int16_t februaryLength;
        DayNumber dayNumber;
        std::int16_t weekday;
        Name20 weekdayName;
        HijriDate hijri;
        Name20 starName;
        std::int16_t dayInStar;
        Name20 localSeasonName;
        std::int16_t dayInLocalSeason;
        Name20 zodiacName;
        std::int16_t dayInSign, solarHijriYear;
        Name20 season;
    };
    // clang-format off
    constexpr Case cases[] = {
        {{2000, 1, 1}, 29, 2451545, 0, u8"الـسـبـت", {1420, 9, 25}, u8"القلب", 13,
         u8"المربعانية", 26, u8"الجدي", 11, 1378, u8"الشتاء"},
        {{2000, 2, 29}, 29, 2451604, 3, u8"الثلاثاء", {1420, 11, 24}, u8"سعد بلع", 7,
         u8"العقارب", 20, u8"الحوت", 10, 1378, u8"الشتاء"},
        {{1994, 6, 22}, 28, 2449526, 4, u8"الأربعاء", {1415, 1, 13}, u8"الدبران", 3,
         u8"التويبع", 3, u8"السرطان", 1, 1372, u8"الصيف"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.date));
        const DayFacts facts = ComputeDayFacts(c.date, ConverterNameSet);
        EXPECT_EQ(facts.date, c.date);
        EXPECT_EQ(facts.februaryLength, c.februaryLength);
        EXPECT_EQ(facts.dayNumber, c.dayNumber);
        EXPECT_EQ(facts.weekday, c.weekday);
        // The weekday is an index into the converter's names, which start at Saturday. This check
        // ties the number to the text, so a change to only one of the two orders fails here.
        EXPECT_EQ(Text(ConverterNameSet.WeekdayNames[facts.weekday].c_str()), c.weekdayName.view());
        // The found flags are asserted before the fields they cover, since those fields are
        // cleared when nothing was found and would only add misleading failures.
        ASSERT_TRUE(facts.hijriFound);
        EXPECT_EQ(facts.hijri, c.hijri);
        ASSERT_TRUE(facts.starFound);
        EXPECT_EQ(Text(facts.starName), c.starName.view());
        EXPECT_EQ(facts.dayInStar, c.dayInStar);
        EXPECT_EQ(Text(facts.localSeasonName), c.localSeasonName.view());
        EXPECT_EQ(facts.dayInLocalSeason, c.dayInLocalSeason);
        ASSERT_TRUE(facts.zodiacFound);
        EXPECT_EQ(Text(facts.zodiacName), c.zodiacName.view());
        EXPECT_EQ(facts.dayInSign, c.dayInSign);
        EXPECT_EQ(facts.solarHijriYear, c.solarHijriYear);
        EXPECT_EQ(Text(facts.season), c.season.view());
    }
}

TEST(FourSeasonOf, TurnsOnTheListedDays) {
    struct Case {
        std::int16_t month, day;
        Name20 season;
    };
    // The pairs 20/21 March, 20/21 June, 22/23 September and 20/21 December hold the last day of
    // one season and the first of the next. Months 0 and 13 show that a month out of range gives
    // winter and not a null name.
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
        // Runs to 31 in each month on purpose, so that days such as 30 February also go through
        // both sets. The sets must then agree on whether a sign was found.
        for (std::int16_t day = 1; day <= 31; ++day) {
            const GregorianDate date{2000, month, day};
            const DayFacts saver = ComputeDayFacts(date, SaverNameSet);
            const DayFacts converter = ComputeDayFacts(date, ConverterNameSet);
            ASSERT_EQ(saver.zodiacFound, converter.zodiacFound);
            EXPECT_EQ(saver.dayNumber, converter.dayNumber);
            EXPECT_EQ(saver.hijri, converter.hijri);
            // Both sides are pointers, so this compares addresses: the two sets must hand out the
            // very same star name. The same holds for the season below. The zodiac names are
            // compared as text instead, because two copies of one spelling would have different
            // addresses.
            EXPECT_EQ(saver.starName, converter.starName);
            EXPECT_EQ(saver.dayInSign, converter.dayInSign);
            EXPECT_EQ(saver.solarHijriYear, converter.solarHijriYear);
            EXPECT_EQ(saver.season, converter.season);
            if (saver.zodiacFound && Text(saver.zodiacName) != Text(converter.zodiacName))
                ++differingNames;
        }
    }
    // The leap year has 366 days, and leaving out the one sign of about a month still leaves well
    // over 300. The bound fails if the sets are mixed up or if one of them is used twice.
    EXPECT_GT(differingNames, 300);  // only Cancer is written alike in both sets
    EXPECT_EQ(Text(ComputeDayFacts({2000, 1, 21}, SaverNameSet).zodiacName),
              Name20{u8"الـــدلـــو"}.view());
    EXPECT_EQ(Text(ComputeDayFacts({2000, 1, 21}, ConverterNameSet).zodiacName),
              Name20{u8"الدلو"}.view());
}

// One text in two orders: the saver counts from Sunday, the converter from Saturday.
TEST(NameSets, WeekdaysInBothOrders) {
    // The converter's index is (saver's index + 1) % 7: Sunday goes from 0 to 1, and Saturday
    // wraps from 6 to 0. A weekday number from one order must not be used with the names of the
    // other.
    struct Case {
        int saverIndex, converterIndex;
        Name20 text;
    };
    // clang-format off
    constexpr Case cases[] = {
        /* Sunday */ {0, 1, u8"الأحــــد"},
        /* Monday */ {1, 2, u8"الاثنين"},
        /* Tuesday */ {2, 3, u8"الثلاثاء"},
        /* Wednesday */ {3, 4, u8"الأربعاء"},
        /* Thursday */ {4, 5, u8"الخميس"},
        /* Friday */ {5, 6, u8"الجمـعـة"},
        /* Saturday */ {6, 0, u8"الـسـبـت"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saverIndex);
        EXPECT_EQ(Field(SaverNameSet.WeekdayNames[c.saverIndex]), Field(c.text));
        EXPECT_EQ(Field(ConverterNameSet.WeekdayNames[c.converterIndex]), Field(c.text));
    }
}

// Shared by the Gregorian and the Hijri month tests. The month counts from 1 as in a date, while
// the name arrays count from 0, hence the month - 1 in both loops.
struct MonthNamesCase {
    int month;
    Name20 saverName, converterName;
};

TEST(NameSets, GregorianMonths) {
    // clang-format off
    constexpr MonthNamesCase cases[] = {
        /* 1 January */ {1, u8"يـنــــــاير", u8"يناير"},
        /* 2 February */ {2, u8"فـبـرايــــر", u8"فبراير"},
        /* 3 March */ {3, u8"مــــــارس", u8"مارس"},
        /* 4 April */ {4, u8"إبـريـــــل", u8"ابريل"},
        /* 5 May */ {5, u8"مـايـــــــو", u8"مـايو"},
        /* 6 June */ {6, u8"يـونـيــــو", u8"يونيو"},
        /* 7 July */ {7, u8"يـولـيــــو", u8"يوليو"},
        /* 8 August */ {8, u8"اغسطس", u8"اغسطس"},
        /* 9 September */ {9, u8"سبتمبـــر", u8"سبتمبر"},
        /* 10 October */ {10, u8"اكـتـوبـر", u8"اكتوبر"},
        /* 11 November */ {11, u8"نـوفـمبـر", u8"نوفمبر"},
        /* 12 December */ {12, u8"ديـسـمـبر", u8"ديسمبر"},
    };
    // clang-format on
    for (const MonthNamesCase& c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(Field(SaverNameSet.GregorianMonthNames[c.month - 1]), Field(c.saverName));
        EXPECT_EQ(Field(ConverterNameSet.GregorianMonthNames[c.month - 1]), Field(c.converterName));
    }
    // Written as raw bytes so that the expected value does not pass through Name20's conversion of
    // UTF-8 text. The cases above do pass through it, and an error that struck both sides alike
    // would go unseen there.
    EXPECT_EQ(ConverterNameSet.GregorianMonthNames[4].view(),
              "\xE3\xDC\xC7\xED\xE6");  // the converter's May keeps one tatweel
}

// Months 3 to 6 are spelled alike in both sets; the other eight are stretched with tatweels in the
// saver's set and plain in the converter's.
TEST(NameSets, HijriMonths) {
    // clang-format off
    constexpr MonthNamesCase cases[] = {
        /* 1 */ {1, u8"مـحـــــــــرم", u8"محرم"},
        /* 2 */ {2, u8"صـفــــــــــر", u8"صفر"},
        /* 3 */ {3, u8"ربيع الأول", u8"ربيع الأول"},
        /* 4 */ {4, u8"ربيع الأخر", u8"ربيع الأخر"},
        /* 5 */ {5, u8"جماد الأول", u8"جماد الأول"},
        /* 6 */ {6, u8"جماد الأخر", u8"جماد الأخر"},
        /* 7 */ {7, u8"رجــــــــــب", u8"رجب"},
        /* 8 */ {8, u8"شـعـبـــــــان", u8"شعبان"},
        /* 9 */ {9, u8"رمـضـــــان", u8"رمضان"},
        /* 10 */ {10, u8"شـــــــــوال", u8"شوال"},
        /* 11 */ {11, u8"ذوالقـعــــدة", u8"ذوالقعدة"},
        /* 12 */ {12, u8"ذوالحـجـــة", u8"ذوالحجة"},
    };
    // clang-format on
    for (const MonthNamesCase& c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(Field(SaverNameSet.HijriMonthNames[c.month - 1]), Field(c.saverName));
        EXPECT_EQ(Field(ConverterNameSet.HijriMonthNames[c.month - 1]), Field(c.converterName));
    }
}

// Fixes the order as well as the spelling: index 0 is winter, and the rest follow the year from
// there.
TEST(FourSeasonNames, WinterSpringSummerAutumn) {
    // clang-format off
    constexpr Name20 names[4] = {
        /* winter */ u8"الشتاء",
        /* spring */ u8"الربيع",
        /* summer */ u8"الصيف",
        /* autumn */ u8"الخريف",
    };
    // clang-format on
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Field(FourSeasonNames[i]), Field(names[i]));
    }
}

// The years reach past the table at both ends, so days without a Hijri date are visited too; the
// star and the zodiac sign must be found even for those.
TEST(ComputeDayFacts, EveryDayOfTheTableFindsAllThreeAndNothingIsAllocated) {
    const long before = test_support::AllocationCount();
    int days = 0;
    for (std::int16_t year = 1849; year <= 2100; ++year) {
        for (std::int16_t month = 1; month <= 12; ++month) {
            const std::int16_t length = MonthLength(year, month);
            for (std::int16_t day = 1; day <= length; ++day) {
                const DayFacts facts = ComputeDayFacts({year, month, day}, SaverNameSet);
                const DayNumber d = facts.dayNumber;
                // The range is half open: 2396712 is 15 November 1849, the first day held, and
                // 2488139 is 11 March 2100, the first day no longer held.
                const bool inTable = d >= 2396712 && d < 2488139;
                // A plain test with a report on mismatch only: in a passing run no message text is
                // built between the two allocation counts.
                if (facts.hijriFound != inTable || !facts.starFound || !facts.zodiacFound) {
                    ADD_FAILURE() << year << "-" << month << "-" << day;
                }
                if (!inTable && facts.hijri != HijriDate{}) {
                    ADD_FAILURE() << "not-found Hijri fields hold values on " << d;
                }
                days += inTable;
            }
        }
    }
    // The difference is 91427 days. Reaching exactly that number shows that the loops met each day
    // of the table once.
    EXPECT_EQ(days, 2488139 - 2396712);
    EXPECT_EQ(test_support::AllocationCount(), before);
}

TEST(ComputeDayFacts, ADayBeyondItsMonthClearsTheFlags) {
    // The star table has a row for 29 to 30 April and the next one starts on 1 May, so no row
    // holds 31 April. The Hijri date is still found because it comes from the day number, which
    // runs on over the end of a month.
    const DayFacts facts = ComputeDayFacts({2001, 4, 31}, ConverterNameSet);
    EXPECT_TRUE(facts.hijriFound);  // 31 April counts on to 1 May
    EXPECT_FALSE(facts.starFound);
    EXPECT_FALSE(facts.zodiacFound);
    EXPECT_EQ(facts.starName, nullptr);
    EXPECT_EQ(facts.zodiacName, nullptr);
    EXPECT_EQ(facts.solarHijriYear, 0);
    // The season needs only the month and the day and has no found flag, so it gives a name even
    // for a day that does not exist.
    EXPECT_NE(facts.season, nullptr);
}

// The adjustment moves the Hijri date alone; the Gregorian facts stay as they are.
TEST(ComputeDayFacts, AdjustmentMovesOnlyTheHijriDate) {
    const DayFacts plain = ComputeDayFacts({2024, 3, 10}, ConverterNameSet);
    // The cases below rest on this start, the last day of a 30-day month: one day forward must
    // cross into month 9, while one or two days back stay in month 8.
    ASSERT_EQ(plain.hijri, (HijriDate{1445, 8, 30}));
    struct Shown {
        std::int16_t adjust;
        HijriDate hijri;
    };
    constexpr Shown shown[] = {
        {-2, {1445, 8, 28}}, {-1, {1445, 8, 29}}, {1, {1445, 9, 1}}, {2, {1445, 9, 2}}};
    for (const auto& [adjust, hijri] : shown) {
        SCOPED_TRACE(adjust);
        const DayFacts adjusted = ComputeDayFacts({2024, 3, 10}, ConverterNameSet, adjust);
        EXPECT_EQ(adjusted.hijri, hijri);
        EXPECT_EQ(adjusted.dayNumber, plain.dayNumber);
        EXPECT_EQ(adjusted.weekday, plain.weekday);
        EXPECT_STREQ(adjusted.starName, plain.starName);
        EXPECT_EQ(adjusted.dayInStar, plain.dayInStar);
        EXPECT_STREQ(adjusted.zodiacName, plain.zodiacName);
        EXPECT_EQ(adjusted.solarHijriYear, plain.solarHijriYear);
        EXPECT_STREQ(adjusted.season, plain.season);
    }
}

}  // namespace
}  // namespace vancal
