// String comparison, copies into a caller's buffer and bounded formatting.
#include "platform/base/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace {

TEST(Lstrcmp, ComparesBytesWithRegardToCase) {
    EXPECT_EQ(platform::lstrcmp("\xED\xE6\xED\xE6", "\xED\xE6\xED\xE6"), 0);
    EXPECT_NE(platform::lstrcmp("June", "june"), 0);
    EXPECT_LT(platform::lstrcmp("abc", "abd"), 0);
    EXPECT_GT(platform::lstrcmp("abc", "ab"), 0);
    EXPECT_NE(platform::lstrcmp("\xE3\xDC\xC7", "\xE3\xC7"), 0);  // a tatweel counts
    EXPECT_EQ(platform::lstrcmp(nullptr, nullptr), 0);
    EXPECT_NE(platform::lstrcmp("a", nullptr), 0);
}

TEST(CopyToBuffer, CutsToTheBufferAndAlwaysTerminates) {
    struct Case {
        const char* name;
        bool nullBuffer;
        int size;
        int expectedCount;
        const char* expected;  // nullptr: the buffer must not have been touched
    };
    constexpr Case cases[] = {
        {"fits", false, 8, 5, "Saudi"},   {"fits exactly", false, 6, 5, "Saudi"},
        {"cut", false, 4, 3, "Sau"},      {"size 1", false, 1, 0, ""},
        {"size 0", false, 0, 0, nullptr}, {"null buffer", true, 8, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[10];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        EXPECT_EQ(platform::CopyToBuffer("Saudi", c.nullBuffer ? nullptr : buffer, c.size),
                  c.expectedCount);
        std::string expected(sizeof buffer, '#');
        if (c.expected != nullptr)
            expected.replace(0, std::strlen(c.expected) + 1, c.expected,
                             std::strlen(c.expected) + 1);
        EXPECT_EQ(std::string(buffer, sizeof buffer), expected);
    }
}

TEST(Wsprintf, WritesTheFormatsOfTheProgramsAndNeverPastTheBuffer) {
    char setting[40];
    const std::uint16_t xPosition = static_cast<std::uint16_t>(-110);
    EXPECT_EQ(platform::wsprintf(setting, "%u", static_cast<unsigned>(xPosition)), 5);
    EXPECT_STREQ(setting, "65426");

    char clock[40];
    platform::wsprintf(clock, "  %02d%s%02d ", 9, ":", 5);
    EXPECT_STREQ(clock, "  09:05 ");

    char small[6];
    EXPECT_EQ(platform::wsprintf(small, "%s", "0123456789"), 5);
    EXPECT_STREQ(small, "01234");
}

}  // namespace
