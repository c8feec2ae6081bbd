// String comparison and bounded formatting.
#include "platform/base/strings.h"

#include <gtest/gtest.h>

#include <cstdint>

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
