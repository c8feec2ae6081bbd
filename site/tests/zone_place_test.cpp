// A site found from the system's time zone: the tables of zones read strictly, the system's
// zone found as the clock finds it, the nearest city, and its country's method.
#include "site/zone_place.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>

#include "prayer/prayer_times.h"
#include "site/country_method.h"
#include "site/system_zone.h"
#include "site/zone_table.h"
#include "test_support/saved_variable.h"

namespace vancal {
namespace {

TEST(ZoneCoordinatesTest, ReadsIso6709AsTheTablesWriteIt) {
    struct Case {
        const char* text;
        bool valid;
        double latitude, longitude;
    };
    // clang-format off
    const Case cases[] = {
        {"+5130-00007",     true,  51.5,                     -7.0 / 60},
        {"+404251-0740023", true,  40 + 42 / 60.0 + 51 / 3600.0, -(74 + 23 / 3600.0)},
        {"-3352+15113",     true,  -(33 + 52 / 60.0),        151 + 13 / 60.0},
        {"+9000+18000",     true,  90,                       180},
        {"+9001+00000",     false, 0, 0},  // beyond the pole
        {"+0000+18001",     false, 0, 0},
        {"+5160-00007",     false, 0, 0},  // 60 minutes
        {"+404260-0740023", false, 0, 0},  // 60 seconds
        {"+5130-0007",      false, 0, 0},  // a digit short
        {"5130-000070",     false, 0, 0},  // no sign
        {"+513000-00007",   false, 0, 0},  // seconds on one side only
        {"+5130-000a7",     false, 0, 0},
        {"+5130 -00007",    false, 0, 0},
        {"",                false, 0, 0},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        const std::optional<world::Place> place = ParseZoneCoordinates(row.text);
        ASSERT_EQ(place.has_value(), row.valid);
        if (!place) continue;
        EXPECT_NEAR(place->latitude, row.latitude, 1e-12);
        EXPECT_NEAR(place->longitude, row.longitude, 1e-12);
    }
}

TEST(ZoneTableTest, FindsTheRowOfAZone) {
    const std::string table =
        "# tzdb timezone descriptions\n"
        "#codes\tcoordinates\tTZ\tcomments\n"
        "SA,AQ,KW,YE\t+2438+04643\tAsia/Riyadh\r\n"
        "GB,GG,IM,JE\t+513030-0000731\tEurope/London\n"
        "XX\t+5130\tBroken/Coordinates\n"
        "us\t+404251-0740023\tBroken/Code\n"
        "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)";
    const std::optional<ZoneRow> riyadh = FindZoneRow(table, "Asia/Riyadh");
    ASSERT_TRUE(riyadh);
    EXPECT_EQ(riyadh->countries, (std::vector<std::string>{"SA", "AQ", "KW", "YE"}));
    EXPECT_NEAR(riyadh->position.latitude, 24 + 38 / 60.0, 1e-12);
    const std::optional<ZoneRow> york = FindZoneRow(table, "America/New_York");
    ASSERT_TRUE(york);
    EXPECT_EQ(york->countries, std::vector<std::string>{"US"});
    EXPECT_TRUE(FindZoneRow(table, "Europe/London"));
    for (const char* missing : {"Asia/Kuwait", "Broken/Coordinates", "Broken/Code", "#codes", ""}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(FindZoneRow(table, missing));
    }
}

// A folder of its own for the files the system's zone is read from.
class ZoneFiles {
  public:
    ZoneFiles() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vancal-zone-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ZoneFiles() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    std::string Link(const char* target) const {
        const std::filesystem::path link = path_ / "localtime";
        std::filesystem::create_symlink(target, link);
        return link.string();
    }
    std::string Write(const char* text) const {
        const std::filesystem::path file = path_ / "timezone";
        std::ofstream(file) << text;
        return file.string();
    }
    std::string Missing() const { return (path_ / "missing").string(); }

  private:
    std::filesystem::path path_;
};

TEST(SystemZoneTest, TakesTzThenTheLinkThenTheFile) {
    const test_support::SavedVariable tz("TZ");
    struct Case {
        const char* tz;            // nullptr: unset
        const char* link;          // where localtime links to; nullptr: no link
        const char* timezoneFile;  // its text; nullptr: no file
        const char* zone;
    };
    // clang-format off
    const Case cases[] = {
        {":Europe/London",                      "/usr/share/zoneinfo/Asia/Tokyo", nullptr, "Europe/London"},
        {"Europe/Paris",                        nullptr, nullptr,                 "Europe/Paris"},
        {":/usr/share/zoneinfo/Asia/Tokyo",     nullptr, nullptr,                 "Asia/Tokyo"},
        {"EST5EDT,M3.2.0,M11.1.0",              "/usr/share/zoneinfo/Asia/Tokyo", nullptr, ""},
        {":/etc/../root/zone",                  nullptr, nullptr,                 ""},
        {nullptr, "/usr/share/zoneinfo/America/New_York", "Africa/Cairo\n",      "America/New_York"},
        {nullptr, "../usr/share/zoneinfo/America/Sao_Paulo", nullptr,            "America/Sao_Paulo"},
        {nullptr, "/somewhere/else",                       "Africa/Cairo\n",      "Africa/Cairo"},
        {nullptr, nullptr,                                 "Asia/Jakarta\nmore\n", "Asia/Jakarta"},
        {nullptr, nullptr,                                 nullptr,               ""},
        {"",      nullptr,                                 "Asia/Dubai\n",        "Asia/Dubai"},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.tz ? row.tz : "(no TZ)") + " " + (row.link ? row.link : ""));
        const ZoneFiles files;
        if (row.tz != nullptr) {
            ::setenv("TZ", row.tz, 1);
        } else {
            ::unsetenv("TZ");
        }
        const std::string link = row.link ? files.Link(row.link) : files.Missing();
        const std::string text = row.timezoneFile ? files.Write(row.timezoneFile) : files.Missing();
        EXPECT_EQ(SystemZoneName(link.c_str(), text.c_str()), row.zone);
    }
}

TEST(CountryMethodTest, GivesEachCountryItsUsualMethod) {
    struct Case {
        const char* code;
        world::Method method;
    };
    using world::Method;
    // clang-format off
    const Case cases[] = {
        {"SA", Method::UmmAlQura},  {"EG", Method::Egyptian},  {"TR", Method::Turkey},
        {"IR", Method::Tehran},     {"PK", Method::Karachi},   {"MY", Method::Jakim},
        {"ID", Method::Kemenag},     {"SG", Method::Singapore}, {"AE", Method::Dubai},
        {"KW", Method::Kuwait},     {"QA", Method::Qatar},     {"US", Method::NorthAmerica},
        {"CA", Method::NorthAmerica}, {"GB", Method::MoonsightingCommittee},
        {"IE", Method::MoonsightingCommittee}, {"FR", Method::MuslimWorldLeague},
        {"DE", Method::MuslimWorldLeague}, {"AA", Method::MuslimWorldLeague},
        {"ZZ", Method::MuslimWorldLeague}, {"", Method::MuslimWorldLeague},
        {"sa", Method::MuslimWorldLeague},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(UsualMethodIn(row.code), row.method);
    }
}

const places::PlaceDatabase& Fixture() {
    static const places::PlaceDatabase database = [] {
        std::string error;
        std::optional<places::PlaceDatabase> loaded =
            places::PlaceDatabase::Load({PLACES_FIXTURE_LOCATIONS, PLACES_FIXTURE_ARABIC}, error);
        if (!loaded) throw std::runtime_error(error);
        return std::move(*loaded);
    }();
    return database;
}

TEST(SiteNearTest, TakesTheNearestCityOfTheZonesCountries) {
    struct Case {
        const char* where;
        world::Place position;
        std::vector<std::string> countries;
        const char* zone;
        const char* latinName;
        const char* country;  // of the city found
        world::Method method;
        const char* placeZone;
    };
    using world::Method;
    // clang-format off
    const Case cases[] = {
        {"London's zone",   {51.5083, -0.1253}, {"GB", "GG", "IM", "JE"}, "Europe/London", "London", "GB",
         Method::MoonsightingCommittee, "Europe/London"},
        // Nearer Londonderry than London, in the same country.
        {"Belfast",         {54.6, -5.93},      {"GB"},                   "Europe/London", "Londonderry", "GB",
         Method::MoonsightingCommittee, "Europe/London"},
        {"Cairo's zone",    {30.05, 31.25},     {"EG"},                   "Africa/Cairo",  "Cairo", "EG",
         Method::Egyptian, "Africa/Cairo"},
        // Any country, and the city's own zone when none is given.
        {"the Pacific",     {1.4, 173.0},       {},                       "",              "London", "KI",
         Method::MuslimWorldLeague, "Pacific/Tarawa"},
        // Kentucky's London is nearer, but the zone's country is Kiribati.
        {"near Kentucky, in Kiribati's zone", {37.1, -84.1}, {"KI"}, "Pacific/Kiritimati", "London", "KI",
         Method::MuslimWorldLeague, "Pacific/Kiritimati"},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.where);
        const std::optional<FoundSite> found =
            SiteNear(Fixture(), row.position, row.countries, row.zone);
        ASSERT_TRUE(found);
        ASSERT_TRUE(found->place);
        const places::Place* city = NearestPlace(Fixture(), row.position, row.countries);
        ASSERT_NE(city, nullptr);
        EXPECT_EQ(city->latinName, row.latinName);
        EXPECT_EQ(city->countryCode, row.country);
        EXPECT_EQ(found->place->name, city->name);
        EXPECT_EQ(found->name, city->name);
        EXPECT_EQ(found->place->position.latitude, city->latitude);
        EXPECT_EQ(found->place->method, row.method);
        EXPECT_EQ(found->place->zone, row.placeZone);
    }
    EXPECT_FALSE(SiteNear(Fixture(), {24.6, 46.7}, std::vector<std::string>{"SA"}, "Asia/Riyadh"));
}

// The installed zone tables and city database, as a user's machine has them.
TEST(SiteOfSystemZoneTest, FindsTheCityOfTheInstalledZones) {
    std::string error;
    const std::optional<places::PlaceDatabase> database =
        places::PlaceDatabase::Load(places::InstalledPlaceFiles(), error);
    if (!database || !std::filesystem::exists("/usr/share/zoneinfo/zone1970.tab"))
        GTEST_SKIP() << "no installed city database or zone tables";
    const test_support::SavedVariable tz("TZ"), tzdir("TZDIR");
    ::unsetenv("TZDIR");
    struct Case {
        const char* zone;
        const char* latinName;  // nullptr: the zone's own place
        int city;               // one of the five cities; -1: a place
        world::Method method;
    };
    using world::Method;
    // clang-format off
    const Case cases[] = {
        {"Asia/Riyadh",      nullptr,       2, Method::UmmAlQura},
        {"Europe/London",    "London",     -1, Method::MoonsightingCommittee},
        {"America/New_York", "New York",   -1, Method::NorthAmerica},
        {"Africa/Cairo",     "Cairo",      -1, Method::Egyptian},
        {"Asia/Jakarta",     "Jakarta",    -1, Method::Kemenag},
        {"Europe/Istanbul",  "Istanbul",   -1, Method::Turkey},
        // Only zone.tab still holds these, each with its own country.
        {"Asia/Kuwait",      "Kuwait",     -1, Method::Kuwait},
        {"Europe/Amsterdam", "Amsterdam",  -1, Method::MuslimWorldLeague},
        // The database keeps no city of Iraq: the zone's own place stands for one.
        {"Asia/Baghdad",     nullptr,      -1, Method::MuslimWorldLeague},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.zone);
        ::setenv("TZ", (std::string(":") + row.zone).c_str(), 1);
        const std::optional<FoundSite> found = SiteOfSystemZone(*database);
        ASSERT_TRUE(found);
        if (row.city >= 0) {
            EXPECT_FALSE(found->place);
            EXPECT_EQ(found->city, row.city);
            continue;
        }
        if (row.latinName == nullptr) {
            ASSERT_TRUE(found->place);
            EXPECT_EQ(found->place->name, "Baghdad");
            EXPECT_NEAR(found->place->position.latitude, 33 + 21 / 60.0, 1e-9);
            EXPECT_EQ(found->place->method, row.method);
            continue;
        }
        ASSERT_TRUE(found->place);
        const places::Place* city = database->BestMatch(row.latinName);
        ASSERT_NE(city, nullptr);
        EXPECT_EQ(found->place->name, city->name) << found->place->name;
        EXPECT_EQ(found->place->zone, row.zone);
        EXPECT_EQ(found->place->method, row.method);
    }
    for (const char* none : {":Etc/UTC", ":UTC", "EST5EDT"}) {
        SCOPED_TRACE(none);
        ::setenv("TZ", none, 1);
        EXPECT_FALSE(SiteOfSystemZone(*database));
    }
}

// Every zone of the installed table gives a site, and nearly always one near the zone's own
// place: its coordinates are read with their signs.
TEST(SiteOfSystemZoneTest, EveryZoneOfTheTableGivesANearbySite) {
    std::string error;
    const std::optional<places::PlaceDatabase> database =
        places::PlaceDatabase::Load(places::InstalledPlaceFiles(), error);
    std::ifstream file("/usr/share/zoneinfo/zone1970.tab");
    if (!database || !file) GTEST_SKIP() << "no installed city database or zone tables";
    const test_support::SavedVariable tz("TZ"), tzdir("TZDIR");
    ::unsetenv("TZDIR");
    const std::string table{std::istreambuf_iterator<char>(file), {}};
    std::istringstream lines(table);
    int zones = 0, near = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t from = line.find('\t', line.find('\t') + 1) + 1;
        const std::string zone = line.substr(from, line.find('\t', from) - from);
        SCOPED_TRACE(zone);
        ::setenv("TZ", (":" + zone).c_str(), 1);
        const std::optional<FoundSite> found = SiteOfSystemZone(*database);
        ASSERT_TRUE(found);
        const world::Place position = found->place ? found->place->position
                                                   : world::Place{CityTable[found->city].latitude,
                                                                  CityTable[found->city].longitude};
        const world::Place zonePlace = FindZoneRow(table, zone)->position;
        const double r = std::numbers::pi / 180;
        const double km =
            6371 * std::acos(std::min(
                       1.0, std::sin(position.latitude * r) * std::sin(zonePlace.latitude * r) +
                                std::cos(position.latitude * r) * std::cos(zonePlace.latitude * r) *
                                    std::cos((position.longitude - zonePlace.longitude) * r)));
        // Antarctica's stations and the remotest islands have no city of the database near.
        EXPECT_LT(km, 3000);
        ++zones;
        near += km < 300 ? 1 : 0;
        if (found->place) {
            EXPECT_EQ(found->place->zone, zone);
        }
    }
    EXPECT_GT(zones, 300);
    EXPECT_GT(near, zones * 9 / 10);
}

}  // namespace
}  // namespace vancal
