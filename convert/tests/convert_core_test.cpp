// The converter's window-free core: the number rule of its fields, the month by its name and
// the dates it converts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "convert/date_fields.h"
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

}  // namespace
}  // namespace vancal
