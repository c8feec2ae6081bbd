// The moon-sighting adjustment read from the shared settings file.
#include <gtest/gtest.h>

#include "settings/hijri_adjust.h"
#include "test_support/config_directory.h"

namespace vancal {
namespace {

TEST(ReadHijriAdjust, TakesMinusTwoToTwoAndReadsAnythingElseAsNone) {
    struct Case {
        const char* file;  // control.ini, or null for none
        std::int16_t expected;
    };
    const Case cases[] = {
        {nullptr, 0},
        {"[ScreenSaver.VanCal]\nSpeed=50\n", 0},
        {"[ScreenSaver.VanCal]\nHijriAdjust=1\n", 1},
        {"[ScreenSaver.VanCal]\nHijriAdjust=-2\n", -2},
        {"[ScreenSaver.VanCal]\nhijriadjust = 2\n", 2},
        {"[ScreenSaver.VanCal]\nHijriAdjust=65535\n", -1},  // the saver's signed form of -1
        {"[ScreenSaver.VanCal]\nHijriAdjust=3\n", 0},
        {"[ScreenSaver.VanCal]\nHijriAdjust=-3\n", 0},
        {"[ScreenSaver.VanCal]\nHijriAdjust=1.5\n", 0},
        {"[ScreenSaver.VanCal]\nHijriAdjust=one\n", 0},
        {"[ScreenSaver.VanCal]\nHijriAdjust=99999999999\n", 0},
        {"[ScreenSaver]\nHijriAdjust=1\n", 0},  // another section's key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file != nullptr ? c.file : "no file");
        const test_support::ConfigDirectory directory;
        if (c.file != nullptr) directory.Put("control.ini", c.file);
        EXPECT_EQ(ReadHijriAdjust(), c.expected);
    }
}

}  // namespace
}  // namespace vancal
