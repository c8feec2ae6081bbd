// The converter's window-free core: the number rule of its fields, the month by its name,
// the dates it converts, and its six result texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "convert/date_fields.h"
#include "convert/result_texts.h"
#include "platform/base/cp1256.h"

namespace vancal {
namespace {

using platform::Cp1256Text;
using platform::Cp1256ToUtf8;

TEST(ParseNumberText, BlanksSignDigitsAndNoWrapPast16Bits) {
    struct Case {
        const char* text;
        std::int16_t number;
    };
    constexpr Case cases[] = {
        {"7", 7},
        {" 7", 7},
        {"\t \t7", 7},
        {"\n7", 0},  // only blanks and tabs are skipped
        {"7abc", 7},
        {"12 5", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},  // no blank between the sign and the digits
        {"+-5", 0},
        {"-5", -5},
        {"  -12x", -12},
        {"+1994", 1994},
        {"0000000000000000000001994", 1994},
        {"32767", 32767},
        // Past the 16-bit range a number stays at its end: it never wraps into a valid field.
        {"32768", 32767},
        {"65543", 32767},  // would wrap to 7
        {"67530", 32767},  // would wrap to 1994
        {"-32768", -32768},
        {"-32769", -32768},
        {"-65535", -32768},  // would wrap to 1
        {"99999999999999999999", 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseNumberText(c.text), c.number);
    }
    EXPECT_EQ(ParseNumberText(nullptr), 0);
}

TEST(FindMonthName, OnlyTheTwelveNamesByteForByte) {
    struct Case {
        Cp1256Text<24> text;
        std::int16_t month;
    };
    // clang-format off
    constexpr Case cases[] = {
        {u8"يناير", 1}, {u8"فبراير", 2}, {u8"مارس", 3}, {u8"ابريل", 4}, {u8"مـايو", 5},
        {u8"يونيو", 6}, {u8"يوليو", 7}, {u8"اغسطس", 8}, {u8"سبتمبر", 9}, {u8"اكتوبر", 10},
        {u8"نوفمبر", 11}, {u8"ديسمبر", 12},
        {u8"مايو", 13},     // a tatweel fewer than the name
        {u8"يـناير", 13},   // a tatweel more
        {u8"إبريل", 13},    // another spelling
        {u8"June", 13},
        {u8"6", 13},
        {u8"يونيو ", 13},
        {u8" يونيو", 13},
        {u8"", 13},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(Cp1256ToUtf8(c.text.view()));
        EXPECT_EQ(FindMonthName(c.text.c_str()), c.month);
    }
    EXPECT_EQ(FindMonthName(nullptr), 13);
}

TEST(IsConvertibleDate, DaysOfTheMonthsAndTheYears1850To2099) {
    struct Case {
        GregorianDate date;
        bool valid;
    };
    constexpr Case cases[] = {
        {{2000, 2, 29}, true},   {{1900, 2, 29}, false},  {{2099, 2, 29}, false},
        {{2096, 2, 29}, true},   {{1999, 2, 28}, true},   {{2000, 2, 30}, false},
        {{1994, 4, 31}, false},  {{1994, 6, 31}, false},  {{1994, 9, 31}, false},
        {{1994, 11, 31}, false}, {{1994, 5, 31}, true},   {{1994, 4, 30}, true},
        {{1994, 12, 31}, true},  {{1849, 12, 31}, false}, {{2100, 1, 1}, false},
        {{1850, 1, 1}, true},    {{2099, 12, 31}, true},  {{1994, 6, 0}, false},
        {{1994, 6, -7}, false},  {{1994, 6, 32}, false},  {{1994, 0, 1}, false},
        {{1994, 13, 1}, false},  {{0, 6, 22}, false},     {{-1994, 6, 22}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << '-' << c.date.month << '-' << c.date.day);
        EXPECT_EQ(IsConvertibleDate(c.date), c.valid);
    }
}

// Over every day, month and year the fields can name, the dates accepted are exactly the
// 91311 days from 1 January 1850 to 31 December 2099, each a different day of the calendar,
// and each inside the Hijri table.
TEST(IsConvertibleDate, AcceptsExactlyTheCalendarDaysOfTheConvertedYears) {
    std::set<DayNumber> days;
    for (std::int16_t year = FirstYear - 1; year <= LastYear + 1; ++year) {
        for (std::int16_t month = 0; month <= 13; ++month) {
            for (std::int16_t day = -1; day <= 32; ++day) {
                const GregorianDate date{year, month, day};
                if (!IsConvertibleDate(date)) continue;
                ASSERT_TRUE(days.insert(ToDayNumber(date)).second)
                    << year << '-' << month << '-' << day;
                ASSERT_TRUE(ToHijriDate(ToDayNumber(date)).found);
            }
        }
    }
    ASSERT_EQ(days.size(), 91311u);
    EXPECT_EQ(*days.begin(), ToDayNumber({1850, 1, 1}));
    EXPECT_EQ(*days.rbegin(), ToDayNumber({2099, 12, 31}));
}

std::string Utf8(const char* cp1256) {
    return Cp1256ToUtf8(cp1256);
}

// The Hijri text has a space on each side of the month's name; the solar-Hijri text puts the
// year straight after the sign's name, with no space.
TEST(ComposeResultTexts, SixTextsSeparatedBySingleSpaces) {
    struct Case {
        GregorianDate date;
        Cp1256Text<ResultTextSize> weekday, hijri, solarHijri, star, localSeason, season;
    };
    // clang-format off
    constexpr Case cases[] = {
        {{1994, 6, 22}, u8"الأربعاء", u8"13 محرم 1415", u8"1 السرطان1372", u8"3 الدبران",
         u8"3 التويبع", u8"الصيف"},
        {{2000, 1, 1}, u8"الـسـبـت", u8"25 رمضان 1420", u8"11 الجدي1378", u8"13 القلب",
         u8"26 المربعانية", u8"الشتاء"},
        {{2000, 2, 29}, u8"الثلاثاء", u8"24 ذوالقعدة 1420", u8"10 الحوت1378", u8"7 سعد بلع",
         u8"20 العقارب", u8"الشتاء"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << '-' << c.date.month << '-' << c.date.day);
        const ResultTexts texts = ComposeResultTexts(ComputeDayFacts(c.date, ConverterNameSet));
        EXPECT_EQ(Utf8(texts.weekday), Utf8(c.weekday.c_str()));
        EXPECT_EQ(Utf8(texts.hijri), Utf8(c.hijri.c_str()));
        EXPECT_EQ(Utf8(texts.solarHijri), Utf8(c.solarHijri.c_str()));
        EXPECT_EQ(Utf8(texts.star), Utf8(c.star.c_str()));
        EXPECT_EQ(Utf8(texts.localSeason), Utf8(c.localSeason.c_str()));
        EXPECT_EQ(Utf8(texts.season), Utf8(c.season.c_str()));
    }
}

// Every day the converter converts gets six texts, none of them cut by its buffer.
TEST(ComposeResultTexts, EveryConvertedDayHasSixWholeTexts) {
    std::size_t longest = 0;
    for (std::int16_t year = FirstYear; year <= LastYear; ++year) {
        for (std::int16_t month = 1; month <= 12; ++month) {
            for (std::int16_t day = 1; day <= MonthLength(year, month); ++day) {
                const ResultTexts texts =
                    ComposeResultTexts(ComputeDayFacts({year, month, day}, ConverterNameSet));
                for (const char* text : {texts.weekday, texts.hijri, texts.solarHijri, texts.star,
                                         texts.localSeason, texts.season}) {
                    const std::size_t length = std::strlen(text);
                    ASSERT_GT(length, 0u) << year << '-' << month << '-' << day;
                    longest = std::max(longest, length);
                }
            }
        }
    }
    EXPECT_LT(longest, ResultTextSize - 1);  // shorter than the most a buffer holds
}

// A lookup that was not found leaves its text empty rather than reading past a table.
TEST(ComposeResultTexts, WhatWasNotFoundIsEmpty) {
    const DayFacts outside = ComputeDayFacts({1849, 11, 14}, ConverterNameSet);
    ASSERT_FALSE(outside.hijriFound);
    const ResultTexts texts = ComposeResultTexts(outside);
    EXPECT_STREQ(texts.hijri, "");
    EXPECT_STRNE(texts.weekday, "");
    EXPECT_STRNE(texts.solarHijri, "");

    DayFacts nothing{};  // no lookup found, no names
    nothing.weekday = 9;
    const ResultTexts empty = ComposeResultTexts(nothing);
    for (const char* text : {empty.weekday, empty.hijri, empty.solarHijri, empty.star,
                             empty.localSeason, empty.season}) {
        EXPECT_STREQ(text, "");
    }
}

}  // namespace
}  // namespace vancal
