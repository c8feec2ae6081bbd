// vancal-facts --place-search over the places' test list: its lines, its JSON and its errors.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "test_support/saved_variable.h"
#include "tools/facts/place_search.h"
#include "tools/facts/tests/run_facts.h"

namespace {

using facts_test::Result;
using facts_test::RunFactsWith;

// The test list and its Arabic catalog in place of the installed package's, for one test.
class FixturePlaces : public testing::Test {
  protected:
    FixturePlaces() {
        ::setenv("VANCAL_PLACES_LOCATIONS", PLACES_FIXTURE_LOCATIONS, 1);
        ::setenv("VANCAL_PLACES_ARABIC_NAMES", PLACES_FIXTURE_ARABIC, 1);
    }

  private:
    test_support::SavedVariable locations_{"VANCAL_PLACES_LOCATIONS"};
    test_support::SavedVariable arabicNames_{"VANCAL_PLACES_ARABIC_NAMES"};
};

TEST_F(FixturePlaces, ListsTheMatchesBestFirstOnePerLine) {
    const Result result = RunFactsWith({"--place-search", "lon"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "لندن\tالمملكة المتحدة\t51.507222,-0.1275\tEurope/London\n"
              "لندن\tكيريباتي\t1.983333,-157.466667\tPacific/Tarawa\n"
              "لندن\tالولايات المتحدة\t37.128889,-84.083333\tAmerica/New_York\n"
              "Londonderry\tالمملكة المتحدة\t54.983333,-7.333333\tEurope/London\n");
    EXPECT_EQ(RunFactsWith({"--place-search", "القاهرة"}).out,
              "القاهرة\tمصر\t30.05,31.25\tAfrica/Cairo\n");
}

TEST_F(FixturePlaces, JsonIsOneArray) {
    const Result result = RunFactsWith({"--json", "--place-search", "sao paulo"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "[{\"name\":\"São Paulo\",\"latinName\":\"São Paulo\",\"country\":\"البرازيل\","
              "\"countryCode\":\"BR\",\"latitude\":-23.55,\"longitude\":-46.633333,"
              "\"zone\":\"America/Sao_Paulo\"}]\n");
}

TEST_F(FixturePlaces, PlaceNameResolvesToTheBestMatch) {
    int status = -1;
    const std::optional<places::Place> london = facts::ResolvePlaceName("London", stderr, status);
    EXPECT_EQ(status, facts::ExitSuccess);
    ASSERT_TRUE(london);
    EXPECT_EQ(london->zone, "Europe/London");
    const std::optional<places::Place> kentucky =
        facts::ResolvePlaceName("لندن، كنتكي", stderr, status);
    ASSERT_TRUE(kentucky);
    EXPECT_EQ(kentucky->zone, "America/New_York");

    const Result none = RunFactsWith({"--place-search", "Atlantis"});
    EXPECT_EQ(none.status, facts::ExitBadCommandLine);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "vancal-facts: no place is named \"Atlantis\"\n");
}

// --place-name is the best match's --place and --zone, shown by its name.
TEST_F(FixturePlaces, PlaceNameGivesTheTimesOfTheBestMatchInItsZone) {
    int status = -1;
    const std::optional<places::Place> london = facts::ResolvePlaceName("London", stderr, status);
    ASSERT_TRUE(london);
    const std::string position =
        std::to_string(london->latitude) + "," + std::to_string(london->longitude);
    const Result named =
        RunFactsWith({"--json", "--place-name", "London", "--method", "karachi", "2026-06-21"});
    const Result given = RunFactsWith({"--json", "--place", position.c_str(), "--zone",
                                       "Europe/London", "--method", "karachi", "2026-06-21"});
    ASSERT_EQ(named.status, facts::ExitSuccess) << named.err;
    ASSERT_EQ(given.status, facts::ExitSuccess) << given.err;
    const auto times = [](const std::string& json) { return json.substr(json.find("\"zone\"")); };
    EXPECT_EQ(times(named.out), times(given.out));
    EXPECT_NE(named.out.find("\"place\":\"" + london->name + "\""), std::string::npos) << named.out;

    struct Case {
        std::vector<const char*> arguments;
        int status;
        const char* err;
    };
    const Case cases[] = {
        {{"--place-name", "Atlantis"}, 2, "vancal-facts: no place is named \"Atlantis\"\n"},
        {{"--place-name", "London", "--zone", "Europe/Paris"},
         2,
         "vancal-facts: --place-name takes the place's own zone; leave out --zone\n"},
        {{"--place-name", "London", "--place", "1,2"},
         2,
         "vancal-facts: give either --place or --place-name, not both\n"},
        {{"--place-name", "London", "--city", "2"},
         2,
         "vancal-facts: give either --city or a place, not both\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const Result result = RunFactsWith(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
    ::setenv("VANCAL_PLACES_LOCATIONS", "/nonexistent/Locations.xml", 1);
    EXPECT_EQ(RunFactsWith({"--place-name", "London"}).status, facts::ExitNoPlaceDatabase);
}

TEST_F(FixturePlaces, BadCommandLinesAndAMissingDatabaseAreSaid) {
    struct Case {
        std::vector<const char*> arguments;
        int status;
        const char* err;
    };
    const Case cases[] = {
        {{"--place-search"}, 2, "vancal-facts: --place-search needs a place name\n"},
        {{"--place-search", "a", "--place-search", "b"},
         2,
         "vancal-facts: --place-search is given twice\n"},
        {{"--tsv", "--place-search", "cairo"},
         2,
         "vancal-facts: --place-search takes only --json\n"},
        {{"--place-search", "cairo", "2000-01-01"},
         2,
         "vancal-facts: --place-search takes only --json\n"},
        {{"--city", "0", "--place-search", "cairo"},
         2,
         "vancal-facts: --place-search takes only --json\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const Result result = RunFactsWith(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }

    ::setenv("VANCAL_PLACES_LOCATIONS", "/nonexistent/Locations.xml", 1);
    const Result missing = RunFactsWith({"--place-search", "cairo"});
    EXPECT_EQ(missing.status, facts::ExitNoPlaceDatabase);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err.rfind("vancal-facts: cannot read the places: /nonexistent/Locations.xml: "
                                "no such file",
                                0),
              0U)
        << missing.err;
}

// A search typed or pasted with controls of direction in it finds what it finds without
// them, and an error names it without them: left in, they turn the terminal's line around.
TEST_F(FixturePlaces, ControlsOfDirectionInASearchAreDropped) {
    EXPECT_EQ(RunFactsWith({"--place-search", "\u2067Lon\u202Edon\u2069"}).out,
              RunFactsWith({"--place-search", "London"}).out);
    struct Case {
        std::vector<const char*> arguments;
        const char* err;
    };
    const Case cases[] = {
        {{"--place-search", "\u202Ezzz\u202C"}, "vancal-facts: no place is named \"zzz\"\n"},
        {{"--place-name", "\u2066zzz\u2069"}, "vancal-facts: no place is named \"zzz\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const Result result = RunFactsWith(c.arguments);
        EXPECT_EQ(result.status, facts::ExitBadCommandLine);
        EXPECT_EQ(result.err, c.err);
    }
}

}  // namespace
