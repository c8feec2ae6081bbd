// The site of a first start: found from the system's zone and stored, or the settings left
// as they are.
#include "desk/first_site.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "settings/stored_site.h"
#include "test_support/config_directory.h"
#include "test_support/saved_variable.h"
#include "test_support/texts_language.h"

namespace desk {
namespace {

// The places' test list, London among them, in the stead of the installed database.
class FixturePlaces {
  public:
    FixturePlaces() {
        ::setenv("VANCAL_PLACES_LOCATIONS", PLACES_FIXTURE_LOCATIONS, 1);
        ::setenv("VANCAL_PLACES_ARABIC_NAMES", PLACES_FIXTURE_ARABIC, 1);
        ::unsetenv("TZDIR");
    }

  private:
    test_support::SavedVariable locations_{"VANCAL_PLACES_LOCATIONS"},
        arabic_{"VANCAL_PLACES_ARABIC_NAMES"}, tz_{"TZ"}, tzdir_{"TZDIR"};
};

TEST(StoreSiteOfZone, StoresTheZonesCityOnceAndNothingOverAChoice) {
    const FixturePlaces places;
    struct Case {
        const char* zone;
        std::string file;  // control.ini before, empty for none
        bool stored;       // a site is found and stored
        int city;          // the city read afterwards, without a place
    };
    // clang-format off
    const Case cases[] = {
        {":Europe/London", "",                                       true,  0},
        {":Europe/London", "[ScreenSaver.VanCal]\nSpeed=50\n",       true,  0},
        {":Europe/London", "[ScreenSaver.VanCal]\nCOUNTRY=3\n",      false, 3},
        {":Etc/UTC",       "",                                       false, 2},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.zone) + " over " + row.file);
        const test_support::ConfigDirectory directory;
        if (!row.file.empty()) directory.Put("control.ini", row.file);
        ::setenv("TZ", row.zone, 1);
        const std::optional<std::string> name = StoreSiteOfZone();
        EXPECT_EQ(name.has_value(), row.stored);
        const vancal::StoredSite stored = vancal::ReadStoredSite();
        EXPECT_EQ(stored.chosen, row.stored || row.file.find("COUNTRY") != std::string::npos);
        EXPECT_EQ(stored.site.place.has_value(), row.stored);
        if (!row.stored) {
            EXPECT_EQ(stored.site.city, row.city);
            continue;
        }
        EXPECT_EQ(*name, "لندن");
        EXPECT_EQ(stored.site.place->name, "لندن");
        EXPECT_EQ(stored.site.place->zone, "Europe/London");
        EXPECT_EQ(stored.site.place->method, world::Method::MoonsightingCommittee);
        // Once stored, it is the user's site: a later start finds nothing to store.
        EXPECT_FALSE(StoreSiteOfZone());
    }
}

TEST(ShownName, NamesAFoundCityInTheUsersLanguage) {
    // The site finder names a city as the card does, whatever the user reads.
    const vancal::FoundSite riyadh{2, std::nullopt, "الرياض"};
    EXPECT_EQ(ShownName(riyadh), "الرياض");
    const test_support::TextsLanguage english("en");
    EXPECT_EQ(ShownName(riyadh), "Riyadh");
}

}  // namespace
}  // namespace desk
