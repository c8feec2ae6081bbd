// The converter's six result texts, which vancal-facts writes too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/cp1256.h"
#include "texts/result_texts.h"

namespace vancal {
namespace {

using platform::Cp1256Text;
using platform::Cp1256ToUtf8;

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

// Every day of the Hijri table, which holds the converter's years 1850 to 2099, gets six
// texts, none of them cut by its buffer.
TEST(ComposeResultTexts, EveryDayOfTheTableHasSixWholeTexts) {
    std::size_t longest = 0;
    const DayNumber first = FromHijriDate(FirstTableHijriDate).day;
    const DayNumber last = FromHijriDate(LastTableHijriDate).day;
    for (DayNumber day = first; day <= last; ++day) {
        const ResultTexts texts =
            ComposeResultTexts(ComputeDayFacts(FromDayNumber(day), ConverterNameSet));
        for (const char* text : {texts.weekday, texts.hijri, texts.solarHijri, texts.star,
                                 texts.localSeason, texts.season}) {
            const std::size_t length = std::strlen(text);
            ASSERT_GT(length, 0u) << day;
            longest = std::max(longest, length);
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
