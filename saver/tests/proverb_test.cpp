// The proverb table as it lies in memory, and the saying chosen for each day of the year.
#include "saver/proverb_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1256.h"

namespace vancal {
namespace {

constexpr char Tatweel = '\xDC';  // the stretching character in code page 1256

std::string_view Entry(int index) {
    return ProverbTable[static_cast<std::size_t>(index)];
}

std::string WithoutStretching(std::string_view text) {
    std::string letters;
    for (const char byte : text) {
        if (byte != Tatweel && byte != ' ') letters += byte;
    }
    return letters;
}

// The texts lie one after another, each right after the zero that ends the one before.
TEST(ProverbTable, TextsLieOneAfterAnotherEachEndedByItsZero) {
    static_assert(ProverbCount == 213);
    std::size_t totalBytes = 0;
    for (int i = 0; i < ProverbCount; ++i) {
        SCOPED_TRACE(i);
        const char* text = ProverbTable[static_cast<std::size_t>(i)];
        const std::size_t length = std::strlen(text);
        EXPECT_GE(length, 38u);
        EXPECT_LE(length, 68u);
        for (std::size_t at = 0; at < length; ++at) {
            EXPECT_GE(static_cast<unsigned char>(text[at]), 0x20) << "one line, at byte " << at;
        }
        if (i + 1 < ProverbCount) {
            EXPECT_EQ(ProverbTable[static_cast<std::size_t>(i) + 1], text + length + 1);
        }
        totalBytes += length + 1;
    }
    EXPECT_EQ(totalBytes, 11621u);
}

TEST(ProverbTable, FewTextsHoldTwoBlanksBetweenWords) {
    const std::vector<int> expected = {7, 54, 130, 132, 133, 195, 205};
    std::vector<int> found;
    for (int i = 0; i < ProverbCount; ++i) {
        const std::string_view text = Entry(i);
        if (text.find("  ") != std::string_view::npos) found.push_back(i);
        EXPECT_EQ(text.find("   "), std::string_view::npos) << i;
        EXPECT_NE(text.front(), ' ') << i;
        EXPECT_NE(text.back(), ' ') << i;
    }
    EXPECT_EQ(found, expected);
}

TEST(ProverbTable, EntriesEightyFourAndOneThirtyOneAreOneSayingStretchedTwoWays) {
    EXPECT_NE(Entry(84), Entry(131));
    EXPECT_EQ(WithoutStretching(Entry(84)), WithoutStretching(Entry(131)));
    constexpr platform::Cp1256Text Letters{u8"منأمنالزمانخانه"};
    EXPECT_EQ(WithoutStretching(Entry(84)), Letters.view());
    // No other two entries hold the same saying.
    for (int i = 0; i < ProverbCount; ++i) {
        for (int j = i + 1; j < ProverbCount; ++j) {
            if (i == 84 && j == 131) continue;
            EXPECT_NE(WithoutStretching(Entry(i)), WithoutStretching(Entry(j))) << i << ", " << j;
        }
    }
}

TEST(ProverbOfTheDay, KnownDays) {
    struct Case {
        GregorianDate date;
        int entry;
    };
    constexpr Case cases[] = {
        {{2001, 1, 1}, 1},     {{2000, 1, 1}, 1},     {{2001, 7, 31}, 212},  {{2001, 8, 1}, 0},
        {{2000, 7, 30}, 212},  {{2000, 7, 31}, 0},    {{2000, 8, 1}, 1},     {{2000, 12, 31}, 153},
        {{2001, 12, 31}, 152}, {{2000, 2, 29}, 60},   {{2000, 3, 1}, 61},    {{2001, 3, 1}, 60},
        {{1900, 12, 31}, 152}, {{2099, 12, 31}, 152}, {{2096, 12, 31}, 153},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        EXPECT_EQ(ProverbOfTheDay(c.date), ProverbTable[static_cast<std::size_t>(c.entry)]);
    }
    constexpr platform::Cp1256Text First{u8"الإبــــــــــــــن ســــــــــر أبيـــــــــــــــه"};
    constexpr platform::Cp1256Text Zeroth{u8"الأب البخيــل يـــــرزق إبنــــــا مبـــــــــــذراً"};
    EXPECT_EQ(std::string_view(ProverbOfTheDay({2001, 1, 1})), First.view());
    EXPECT_EQ(std::string_view(ProverbOfTheDay({2001, 8, 1})), Zeroth.view());
}

// Day after day the entry moves on by one from entry 1 on 1 January, wrapping from 212 to 0.
TEST(ProverbOfTheDay, EveryDayOfTheYearTakesTheNextEntry) {
    for (const std::int16_t year : std::initializer_list<std::int16_t>{2001, 2000, 1900, 2024}) {
        SCOPED_TRACE(year);
        int expected = 1;
        for (std::int16_t month = 1; month <= 12; ++month) {
            for (std::int16_t day = 1; day <= MonthLength(year, month); ++day) {
                ASSERT_EQ(ProverbOfTheDay({year, month, day}),
                          ProverbTable[static_cast<std::size_t>(expected)])
                    << month << "-" << day;
                expected = (expected + 1) % ProverbCount;
            }
        }
    }
}

// The clock never gives such dates, but one that makes no day of the year still picks a
// saying of the table rather than reading beside it.
TEST(ProverbOfTheDay, DatesOutOfRangeStillPickAnEntry) {
    constexpr GregorianDate dates[] = {
        {2001, 1, 0}, {2001, 1, -400}, {2001, 13, 32767}, {2001, -5, -32768}};
    for (const GregorianDate& date : dates) {
        SCOPED_TRACE(testing::Message() << date.year << "-" << date.month << "-" << date.day);
        EXPECT_NE(std::find(ProverbTable.begin(), ProverbTable.end(), ProverbOfTheDay(date)),
                  ProverbTable.end());
    }
}

}  // namespace
}  // namespace vancal
