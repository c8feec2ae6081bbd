// The city database over a small list in the package's format: what a search finds and in
// which order, and the errors of missing, truncated and malformed files.
#include "places/place_database.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using places::Place;
using places::PlaceDatabase;
using places::PlaceFiles;

const PlaceFiles Fixture{PLACES_FIXTURE_LOCATIONS, PLACES_FIXTURE_ARABIC};

// The text with the first `from` in it made `to`: a fixture spoiled in one place.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A file of the test's own, removed when the test ends.
class ScratchFile {
  public:
    explicit ScratchFile(const std::string& contents)
        : path_(testing::TempDir() + "places_" +
                testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                std::to_string(count_++)) {
        std::ofstream(path_, std::ios::binary) << contents;
    }
    ~ScratchFile() { std::remove(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return path_; }

  private:
    static inline int count_ = 0;
    std::string path_;
};

PlaceDatabase LoadFixture() {
    std::string error;
    std::optional<PlaceDatabase> database = PlaceDatabase::Load(Fixture, error);
    EXPECT_TRUE(database) << error;
    return database ? std::move(*database) : PlaceDatabase();
}

// The Latin names and zones of what a search finds, in order.
std::vector<std::string> Found(const PlaceDatabase& database, const char* text) {
    std::vector<std::string> found;
    for (const Place* place : database.Search(text))
        found.push_back(place->latinName + " " + place->zone);
    return found;
}

TEST(PlaceDatabase, ReadsEveryCityWithItsArabicNameAndInheritedZone) {
    const PlaceDatabase database = LoadFixture();
    EXPECT_EQ(database.Size(), 8U);  // the stations and the named zones are no cities
    EXPECT_TRUE(database.Skipped().empty());

    const Place* cairo = database.BestMatch("cairo");
    ASSERT_NE(cairo, nullptr);
    EXPECT_EQ(*cairo, (Place{"القاهرة", "Cairo", "مصر", "EG", 30.05, 31.25, "Africa/Cairo"}));

    // A city's own zone, a state's, a country's hint and a country's only zone.
    const Place* jakarta = database.BestMatch("jakarta");
    ASSERT_NE(jakarta, nullptr);
    EXPECT_EQ(*jakarta,
              (Place{"جاكرتا", "Jakarta", "إندونيسيا", "ID", -6.2, 106.816667, "Asia/Jakarta"}));
    const Place* saoPaulo = database.BestMatch("sao paulo");
    ASSERT_NE(saoPaulo, nullptr);
    // No Arabic name in the catalog: the Latin one, and the country's Arabic name.
    EXPECT_EQ(*saoPaulo, (Place{"São Paulo", "São Paulo", "البرازيل", "BR", -23.55, -46.633333,
                                "America/Sao_Paulo"}));
}

TEST(PlaceDatabase, SearchesFindWholeNamesThenStartsThenWords) {
    const PlaceDatabase database = LoadFixture();
    struct Case {
        const char* text;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"القاهرة", {"Cairo Africa/Cairo"}},
        {"CAIRO", {"Cairo Africa/Cairo"}},
        {"الْقَاهِرَة", {"Cairo Africa/Cairo"}},
        {"الاسكندرية", {"Alexandria Africa/Cairo"}},
        {"الإسكـندرية", {"Alexandria Africa/Cairo"}},
        // Equal matches in the list's order; a longer name that starts so comes after.
        {"lon",
         {"London Europe/London", "London Pacific/Tarawa", "London America/New_York",
          "Londonderry Europe/London"}},
        {"لندن", {"London Europe/London", "London Pacific/Tarawa", "London America/New_York"}},
        {"londonderry", {"Londonderry Europe/London"}},
        // A word inside the name, after the names that start with the text.
        {"paulo", {"São Paulo America/Sao_Paulo"}},
        {"ال", {"Cairo Africa/Cairo", "Alexandria Africa/Cairo"}},
        {"  Jak ", {"Jakarta Asia/Jakarta"}},
        // Only the start of a word counts, and the country is not the city.
        {"ondon", {}},
        {"egypt", {}},
        {"Cairo Airport", {}},
        {"", {}},
        {"'", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Found(database, c.text), c.found);
    }
    EXPECT_EQ(database.BestMatch("xyz"), nullptr);
    EXPECT_EQ(database.Search("lon", 2).size(), 2U);
}

// The fixture lists a London in Kiribati before the capital of the United Kingdom, as the
// installed list does.
TEST(PlaceDatabase, ACapitalComesFirstAmongEqualNames) {
    const PlaceDatabase database = LoadFixture();
    EXPECT_EQ(Found(database, "london"),
              (std::vector<std::string>{"London Europe/London", "London Pacific/Tarawa",
                                        "London America/New_York", "Londonderry Europe/London"}));
    // A longer name that starts so stays after the whole names, capital or not.
    EXPECT_EQ(Found(database, "londo").back(), "Londonderry Europe/London");
}

TEST(PlaceDatabase, WhereNarrowsANameToACountryOrState) {
    const PlaceDatabase database = LoadFixture();
    struct Case {
        const char* text;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"London, Kentucky", {"London America/New_York"}},
        {"London, US", {"London America/New_York"}},
        {"london,ki", {"London Pacific/Tarawa"}},
        {"London, Kiribati", {"London Pacific/Tarawa"}},
        {"لندن، كيريباتي", {"London Pacific/Tarawa"}},
        {"لندن, الولايات المتحدة", {"London America/New_York"}},
        // A word of the state's name, and the start of a country's.
        {"London, England", {"London Europe/London"}},
        {"Lon, Uni",
         {"London Europe/London", "London America/New_York", "Londonderry Europe/London"}},
        // Without the comma, the last words when the whole text names nothing.
        {"London Kentucky", {"London America/New_York"}},
        {"لندن الولايات المتحدة", {"London America/New_York"}},
        // Where nothing is, nothing is found; a trailing comma asks for nowhere.
        {"London, France", {}},
        {"London Ontario", {}},
        {"Cairo, ", {"Cairo Africa/Cairo"}},
        {", Egypt", {}},
        {"، مصر", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Found(database, c.text), c.found);
    }
}

TEST(PlaceDatabase, WithoutTheArabicCatalogNamesAreLatin) {
    std::string error;
    const std::optional<PlaceDatabase> database =
        PlaceDatabase::Load({Fixture.locations, Fixture.locations + ".absent.mo"}, error);
    ASSERT_TRUE(database) << error;
    const Place* cairo = database->BestMatch("cairo");
    ASSERT_NE(cairo, nullptr);
    EXPECT_EQ(cairo->name, "Cairo");
    EXPECT_EQ(cairo->country, "Egypt");
    EXPECT_EQ(database->BestMatch("القاهرة"), nullptr);
}

TEST(PlaceDatabase, BrokenFilesAreRefusedWithTheirReason) {
    const std::string xml = ReadWhole(Fixture.locations);
    const std::string catalog = ReadWhole(Fixture.arabicNames);
    ASSERT_GT(xml.size(), 1000U);
    ASSERT_GT(catalog.size(), 100U);
    auto replaced = [&xml](const std::string& from, const std::string& to) {
        return Replaced(xml, from, to);
    };
    struct Case {
        const char* what;
        std::string locations, arabicNames;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated list", xml.substr(0, xml.size() / 2), catalog, "line "},
        {"not XML", "Cairo,30.05,31.25\n", catalog, "syntax error"},
        {"no city", "<gweather format=\"1.0\"></gweather>", catalog, "holds no city"},
        {"long name", replaced("Alexandria", std::string(5000, 'a')), catalog,
         "longer than 1024 bytes"},
        {"entities",
         replaced("<!DOCTYPE gweather SYSTEM \"locations.dtd\">",
                  "<!DOCTYPE gweather [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"),
         catalog, "declares an entity"},
        {"truncated catalog", xml, catalog.substr(0, catalog.size() - 20), "outside the file"},
        {"catalog header only", xml, catalog.substr(0, 30), "outside the file"},
        {"not a catalog", xml, "msgid \"Cairo\"\nmsgstr \"القاهرة\"\n", "not a message catalog"},
        {"empty catalog", xml, "", "not a message catalog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFile locations(c.locations), arabicNames(c.arabicNames);
        std::string error;
        EXPECT_FALSE(PlaceDatabase::Load({locations.Path(), arabicNames.Path()}, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(PlaceDatabase, WrongCityRowsAreLeftOutAndSaid) {
    const std::string xml = ReadWhole(Fixture.locations);
    auto replaced = [&xml](const std::string& from, const std::string& to) {
        return Replaced(xml, from, to);
    };
    struct Case {
        const char* what;
        std::string locations;
        const char* left;    // the city no longer found
        const char* reason;  // what the skipped line says
    };
    const Case cases[] = {
        {"bad coordinates", replaced("30.050000 31.250000", "30.05 east"), "cairo",
         "line 32: the city \"Cairo\" has coordinates \"30.05 east\""},
        {"longitude out of range", replaced("30.050000 31.250000", "30.05 -565.46"), "cairo",
         "not a latitude and a longitude in degrees"},
        {"latitude out of range", replaced("30.050000 31.250000", "90.5 31.25"), "cairo",
         "\"90.5 31.25\""},
        {"no coordinates", replaced("<coordinates>30.050000 31.250000</coordinates>", ""), "cairo",
         "has coordinates \"\""},
        {"no zone", replaced("<tz-hint>Asia/Jakarta</tz-hint>", ""), "jakarta",
         "\"Jakarta\" has no time zone"},
        {"nameless city", replaced("<_name>Alexandria</_name>", ""), "alexandria",
         "a city without a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFile locations(c.locations);
        std::string error;
        const std::optional<PlaceDatabase> database =
            PlaceDatabase::Load({locations.Path(), Fixture.arabicNames}, error);
        ASSERT_TRUE(database) << error;
        EXPECT_EQ(database->Size(), 7U);
        EXPECT_EQ(database->BestMatch(c.left), nullptr);
        EXPECT_NE(database->BestMatch("london"), nullptr);
        ASSERT_EQ(database->Skipped().size(), 1U);
        EXPECT_NE(database->Skipped()[0].find(c.reason), std::string::npos)
            << database->Skipped()[0];
    }
}

TEST(PlaceDatabase, AMissingListSaysWhichPackageHoldsIt) {
    std::string error;
    EXPECT_FALSE(PlaceDatabase::Load({"/nonexistent/Locations.xml", Fixture.arabicNames}, error));
    EXPECT_NE(error.find("/nonexistent/Locations.xml: no such file"), std::string::npos);
    EXPECT_NE(error.find("libgweather-4-common"), std::string::npos);
}

class InstalledPlaces : public testing::Test {
  protected:
    void SetUp() override {
        const PlaceFiles files = places::InstalledPlaceFiles();
        if (!std::ifstream(files.locations) || !std::ifstream(files.arabicNames)) {
            GTEST_SKIP() << "the package libgweather-4-common is not installed (no "
                         << files.locations << " or " << files.arabicNames << ")";
        }
        std::string error;
        database = PlaceDatabase::Load(files, error);
        ASSERT_TRUE(database) << error;
    }
    std::optional<PlaceDatabase> database;
};

TEST_F(InstalledPlaces, FindCairoByBothNames) {
    EXPECT_GT(database->Size(), 4000U);
    EXPECT_LT(database->Skipped().size(), 10U);
    for (const char* name : {"القاهرة", "cairo", "Cairo"}) {
        SCOPED_TRACE(name);
        const Place* cairo = database->BestMatch(name);
        ASSERT_NE(cairo, nullptr);
        EXPECT_EQ(cairo->name, "القاهرة");
        EXPECT_EQ(cairo->countryCode, "EG");
        EXPECT_EQ(cairo->zone, "Africa/Cairo");
        EXPECT_LT(std::abs(cairo->latitude - 30.0), 0.2);
        EXPECT_LT(std::abs(cairo->longitude - 31.2), 0.2);
    }
}

// The country of the first place found: the one a person typing the name most likely means.
TEST_F(InstalledPlaces, TheFirstPlaceIsTheOneMeant) {
    struct Case {
        const char* text;
        const char* countryCode;
    };
    const Case cases[] = {
        {"London", "GB"},
        {"لندن", "GB"},
        {"Paris", "FR"},
        {"باريس", "FR"},
        {"Alexandria", "EG"},
        {"الإسكندرية", "EG"},
        {"Tripoli", "LY"},
        {"طرابلس", "LY"},
        {"Birmingham", "GB"},
        {"San José", "CR"},
        {"San Jose", "CR"},
        {"Hyderabad", "IN"},
        {"حيدر آباد", "IN"},
        {"Medina", "SA"},
        {"المدينة", "SA"},
        {"Mecca", "SA"},
        {"مكة", "SA"},
        {"Cairo", "EG"},
        {"القاهرة", "EG"},
        {"Damascus", "SY"},
        {"دمشق", "SY"},
        {"Jakarta", "ID"},
        {"جاكرتا", "ID"},
        {"Washington", "US"},
        {"Kingston", "JM"},
        {"Rome", "IT"},
        // With where the place is.
        {"London, Ontario", "CA"},
        {"London Ontario", "CA"},
        {"لندن، كندا", "CA"},
        {"London, US", "US"},
        {"Paris, Texas", "US"},
        {"Valencia, Spain", "ES"},
        {"بلنسية، إسبانيا", "ES"},
        {"Córdoba, ES", "ES"},
        {"قرطبة، الأرجنتين", "AR"},
        {"Kinshasa, Congo", "CD"},
        // A name of the list that holds a comma itself.
        {"Wake Island, Wake Island Army Airfield Airport", "UM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Place* place = database->BestMatch(c.text);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->countryCode, c.countryCode) << place->latinName;
    }
}

}  // namespace
