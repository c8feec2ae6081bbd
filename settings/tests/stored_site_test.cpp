// The site the stored COUNTRY chooses, read from the settings file as every program reads it.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/profile.h"
#include "settings/prayer_place.h"
#include "settings/stored_site.h"
#include "test_support/config_directory.h"

namespace vancal {
namespace {

constexpr const char* Cairo =
    "PlaceName=Cairo\nPlaceLatitude=30.05\nPlaceLongitude=31.25\nPlaceZone=Africa/Cairo\n";

TEST(ReadStoredSite, TakesACityThePlaceOrRiyadhWithAWord) {
    struct Case {
        std::string file;  // control.ini, empty for none
        int city;          // the row, the stand-in's for a place
        bool place;        // the site is the stored place
        bool problem;      // the caller is told the place cannot be used
        std::int16_t hijriAdjust;
        bool chosen = true;  // COUNTRY is stored
    };
    const std::string section = "[ScreenSaver.VanCal]\n";
    const Case cases[] = {
        {"", 2, false, false, 0, false},
        {section + "Speed=50\n", 2, false, false, 0, false},
        {section + "COUNTRY=\n", 2, false, false, 0, false},
        {section + "COUNTRY=0\n", 0, false, false, 0},
        {section + "COUNTRY=4\nHijriAdjust=-1\n", 4, false, false, -1},
        {section + "COUNTRY=6\n", 2, false, false, 0},
        {section + "COUNTRY=65535\n", 2, false, false, 0},
        {section + "COUNTRY=five\n", 2, false, false, 0},  // no number: the default
        {section + "COUNTRY=5\n" + Cairo + "HijriAdjust=1\n", 2, true, false, 1},
        {section + "COUNTRY=3\n" + Cairo, 3, false, false, 0},  // the place kept, not chosen
        {section + "COUNTRY=5\n", 2, false, true, 0},
        {section + "COUNTRY=5\nPlaceName=Cairo\nPlaceLatitude=30.05\nPlaceLongitude=31.25\n"
                   "PlaceZone=Mars/Olympus\n",
         2, false, true, 0},
        {section + "COUNTRY=5\nPlaceName=Cairo\nPlaceLatitude=91\nPlaceLongitude=31.25\n"
                   "PlaceZone=Africa/Cairo\n",
         2, false, true, 0},
        {"[ScreenSaver]\nCOUNTRY=0\n", 2, false, false, 0, false},  // another section's key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.empty() ? "no file" : c.file);
        const test_support::ConfigDirectory directory;
        if (!c.file.empty()) directory.Put("control.ini", c.file);
        const StoredSite stored = ReadStoredSite();
        EXPECT_EQ(stored.site.city, c.city);
        EXPECT_EQ(stored.site.place.has_value(), c.place);
        EXPECT_EQ(stored.problem != nullptr, c.problem);
        EXPECT_EQ(stored.site.hijriAdjust, c.hijriAdjust);
        EXPECT_EQ(stored.chosen, c.chosen);
        if (c.place) {
            EXPECT_EQ(stored.site.place->name, "Cairo");
            ASSERT_TRUE(stored.site.zone.has_value());
            EXPECT_EQ(stored.site.zone->Name(), "Africa/Cairo");
        }
    }
}

// A site found for the user is stored as the saver's dialog stores a choice: COUNTRY and the
// place together, the other keys kept; it then reads back as chosen.
TEST(WriteChosenSite, StoresTheCityOrThePlaceWithItsCountry) {
    const PrayerPlace cairo{"القاهرة", {30.05, 31.25}, "Africa/Cairo", world::Method::Egyptian};
    struct Case {
        int city;
        std::optional<PrayerPlace> place;
    };
    const Case cases[] = {{3, std::nullopt}, {0, cairo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place ? "a place" : "a city");
        const test_support::ConfigDirectory directory;
        directory.Put("control.ini", "[ScreenSaver.VanCal]\nSpeed=70\nHijriAdjust=1\n");
        ASSERT_FALSE(ReadStoredSite().chosen);
        ASSERT_TRUE(WriteChosenSite(c.city, c.place));
        const StoredSite stored = ReadStoredSite();
        EXPECT_TRUE(stored.chosen);
        EXPECT_EQ(stored.problem, nullptr);
        EXPECT_EQ(stored.site.hijriAdjust, 1);
        EXPECT_EQ(platform::GetPrivateProfileInt(SaverSectionName, "Speed", 0, SettingsFileName),
                  70);
        if (c.place) {
            ASSERT_TRUE(stored.site.place);
            EXPECT_EQ(*stored.site.place, cairo);
        } else {
            EXPECT_FALSE(stored.site.place);
            EXPECT_EQ(stored.site.city, c.city);
        }
    }
    const test_support::ConfigDirectory directory;
    PrayerPlace nameless = cairo;
    nameless.name.clear();
    EXPECT_FALSE(WriteChosenSite(0, nameless));
    EXPECT_FALSE(ReadStoredSite().chosen);
}

}  // namespace
}  // namespace vancal
