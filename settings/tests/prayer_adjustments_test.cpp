// The minutes added to each prayer time, as every program reads them with the stored site.
#include "settings/prayer_adjustments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/stored_site.h"
#include "test_support/config_directory.h"

namespace vancal {
namespace {

TEST(PrayerAdjustments, ReadsEachPrayersMinutesWithinThirtyEitherWay) {
    const struct {
        const char* name;
        std::string desk;  // the companion's section's lines
        PrayerAdjustments expected;
    } rows[] = {
        {"none", "", {}},
        {"each its own",
         "FajrAdjust=-3\nSunriseAdjust=1\nDhuhrAdjust=2\nAsrAdjust=0\n"
         "MaghribAdjust=30\nIshaAdjust=-30\n",
         {-3, 1, 2, 0, 30, -30}},
        {"as the saver stores a signed word", "FajrAdjust=65535\n", {-1, 0, 0, 0, 0, 0}},
        {"out of range", "FajrAdjust=31\nIshaAdjust=-31\nDhuhrAdjust=70000\n", {}},
        {"not numbers", "FajrAdjust=two\nAsrAdjust=\nMaghribAdjust=+-1\n", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const test_support::ConfigDirectory config;
        // The saver's section holds no minutes: its keys of the same names are not read.
        config.Put("control.ini", "[ScreenSaver.VanCal]\nFajrAdjust=7\n[VanCal.Desk]\n" + row.desk);
        EXPECT_EQ(ReadPrayerAdjustments(), row.expected);
    }
}

TEST(PrayerAdjustments, TheStoredSiteTakesThemForACityAndForAPlace) {
    const std::string desk = "[VanCal.Desk]\nFajrAdjust=-5\nIshaAdjust=12\n";
    const PrayerAdjustments expected{-5, 0, 0, 0, 0, 12};
    for (const std::string saver :
         {"COUNTRY=1\n",
          "COUNTRY=5\nPlaceName=Cairo\nPlaceLatitude=30.05\n"
          "PlaceLongitude=31.25\nPlaceZone=Africa/Cairo\n",
          "COUNTRY=5\n"}) {  // a place that cannot be read stands as Riyadh, minutes and all
        SCOPED_TRACE(saver);
        const test_support::ConfigDirectory config;
        std::string file = "[ScreenSaver.VanCal]\n";
        file += saver;
        file += desk;
        config.Put("control.ini", file);
        EXPECT_EQ(ReadStoredSite().site.adjustMinutes, expected);
    }
}

TEST(PrayerAdjustments, WrittenAsTheyAreRead) {
    std::vector<platform::ProfileEntry> entries;
    AddAdjustmentEntries({-30, 0, 1, 2, 3, 30}, entries);
    const test_support::ConfigDirectory config;
    ASSERT_TRUE(platform::WritePrivateProfileKeys(DeskSectionName, entries, SettingsFileName));
    EXPECT_EQ(ReadPrayerAdjustments(), (PrayerAdjustments{-30, 0, 1, 2, 3, 30}));
}

}  // namespace
}  // namespace vancal
