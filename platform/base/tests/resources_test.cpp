// A program's string table, loaded through the instance that names it.
#include "platform/base/resources.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/cp1256.h"

namespace platform {
namespace {

constexpr Cp1256Text Change{u8"تغير"};
constexpr StringResource Strings[] = {
    {1001, "control.ini"}, {1007, "ScreenSaver.VanCal"}, {1005, Change.c_str()}};
const ResourceTable Table{Strings, 3, nullptr, 0};

TEST(LoadString, CutsToTheBufferAndAlwaysTerminates) {
    const HINSTANCE instance = RegisterModule(&Table);
    ASSERT_TRUE(instance);
    struct Case {
        UINT id;
        int size;
        const char* text;
        int length;
    };
    const Case cases[] = {
        {1001, 13, "control.ini", 11},
        {1001, 12, "control.ini", 11},
        {1001, 11, "control.in", 10},
        {1007, 40, "ScreenSaver.VanCal", 18},
        {1005, 30, Change.c_str(), 4},
        {1001, 1, "", 0},
        {1002, 10, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " into " << c.size);
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadString(instance, c.id, buffer, c.size), c.length);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(buffer[c.size], 'x');  // nothing written past the buffer
    }
    char untouched = 'x';
    EXPECT_EQ(LoadString(instance, 1001, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
    char buffer[8];
    EXPECT_EQ(LoadString(HINSTANCE{}, 1001, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

// Each instance names its own table; once forgotten, as the desktop's reset does, an
// instance names nothing and loads no string.
TEST(RegisterModule, EachInstanceNamesItsTableUntilTheModulesAreForgotten) {
    constexpr StringResource Other[] = {{1001, "other.ini"}};
    const ResourceTable otherTable{Other, 1, nullptr, 0};
    const HINSTANCE first = RegisterModule(&Table);
    const HINSTANCE second = RegisterModule(&otherTable);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(ResourcesOf(first), &Table);
    EXPECT_EQ(ResourcesOf(second), &otherTable);
    EXPECT_EQ(ResourcesOf(HINSTANCE{}), nullptr);
    char buffer[16];
    EXPECT_EQ(LoadString(second, 1001, buffer, sizeof buffer), 9);
    EXPECT_STREQ(buffer, "other.ini");

    ForgetModules();
    EXPECT_EQ(ResourcesOf(first), nullptr);
    EXPECT_EQ(ResourcesOf(second), nullptr);
    EXPECT_EQ(LoadString(second, 1001, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
}  // namespace platform
