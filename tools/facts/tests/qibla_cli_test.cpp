// vancal-facts --qibla: the Kaaba's direction from a city or a place, the sun now, and the
// day's times when the sun stands in the Qibla, on the site's clock.
#include <gtest/gtest.h>

#include <string>

#include "settings/prayer_place.h"
#include "settings/stored_site.h"
#include "tools/facts/tests/run_facts.h"

namespace {

using facts_test::Result;
using facts_test::RunFactsWith;
using facts_test::UtcSeconds;

// On 28 May the sun passes over the Kaaba at 09:18 UTC: seen from London, where the clock
// keeps summer time, it stands in the Qibla at 10:18; at dusk it is behind one.
TEST(VancalFactsQibla, LondonOnTheDayTheSunPassesOverTheKaaba) {
    const std::vector<const char*> london = {"--place",       "51.5074,-0.1278", "--zone",
                                             "Europe/London", "--qibla",         "2025-05-28"};
    const Result text =
        RunFactsWith(london, {{2025, 5, 28}, 12, 0}, UtcSeconds({2025, 5, 28}, 11, 0));
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.substr(0, text.out.find("الشمس الآن")),
              "51.5074,-0.1278\n"
              "القبلة : 118.99° من الشمال الجغرافي\n"
              "المسافة إلى الكعبة : 4793.8 كم\n");
    EXPECT_NE(text.out.find("الشمس في اتجاه القبلة : 10:18\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("الشمس خلف المصلي، وظله نحو القبلة : 20:19\n"), std::string::npos)
        << text.out;

    std::vector<const char*> json = london;
    json.push_back("--json");
    const Result object =
        RunFactsWith(json, {{2025, 5, 28}, 12, 0}, UtcSeconds({2025, 5, 28}, 11, 0));
    EXPECT_EQ(object.status, 0) << object.err;
    const std::string& out = object.out;
    EXPECT_EQ(out.rfind("{\"place\":\"51.5074,-0.1278\",\"zone\":\"Europe/London\","
                        "\"latitude\":51.5074,\"longitude\":-0.1278,\"qibla\":\"towards\","
                        "\"bearing\":118.99,\"distanceKm\":4793.8,\"sunNow\":{\"azimuth\":",
                        0),
              0u)
        << out;
    EXPECT_NE(out.find("\"date\":\"2025-05-28\",\"sunInQibla\":[{\"time\":\"10:18\""),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\"sun\":\"ahead\"},{\"time\":\"20:19\""), std::string::npos) << out;
}

// A city's moments are on the cities' clock, UTC+3, and today is the city's date: at 22:00
// UTC it is already the next day in Riyadh.
TEST(VancalFactsQibla, CityTakesItsOwnDate) {
    const Result late = RunFactsWith({"--city", "2", "--qibla", "--json"}, {{2025, 5, 27}, 23, 0},
                                     UtcSeconds({2025, 5, 27}, 22, 0));
    EXPECT_EQ(late.status, 0) << late.err;
    EXPECT_NE(late.out.find("\"city\":2,"), std::string::npos) << late.out;
    EXPECT_NE(late.out.find("\"date\":\"2025-05-28\""), std::string::npos) << late.out;
    // Riyadh lies north-east of the Kaaba: the Qibla is west-south-west.
    EXPECT_NE(late.out.find("\"bearing\":244.5"), std::string::npos) << late.out;
}

TEST(VancalFactsQibla, TheKaabaItselfHasNoBearing) {
    const Result text =
        RunFactsWith({"--place", "21.4225,39.8262", "--zone", "Asia/Riyadh", "--qibla"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("القبلة : الكعبة أمامك\n"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("الشمس في اتجاه"), std::string::npos) << text.out;
    const Result json =
        RunFactsWith({"--place", "21.4225,39.8262", "--zone", "Asia/Riyadh", "--qibla", "--json"});
    EXPECT_NE(json.out.find("\"qibla\":\"at-the-kaaba\",\"bearing\":null,\"distanceKm\":0.0"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"sunInQibla\":[]"), std::string::npos) << json.out;
}

// In London in December the sun never stands at 119° or at 299°.
TEST(VancalFactsQibla, SaysWhenTheSunNeverStandsInTheQibla) {
    const Result text = RunFactsWith(
        {"--place", "51.5074,-0.1278", "--zone", "Europe/London", "--qibla", "2025-12-21"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("لا تقف الشمس في اتجاه القبلة ولا خلفه في هذا اليوم\n"),
              std::string::npos)
        << text.out;
}

TEST(VancalFactsQibla, TakesTheStoredPlace) {
    vancal::PrayerPlace cairo{"القاهرة", {30.0444, 31.2357}, "Africa/Cairo"};
    const facts::StoredSettings stored{0, vancal::SiteOfCountry(vancal::PlaceCountry, cairo, 0)};
    const Result text = RunFactsWith({"--stored", "--qibla"}, {{2026, 12, 22}, 12, 0},
                                     UtcSeconds({2026, 12, 22}, 12, 0), stored);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.rfind("القاهرة\nالقبلة : 136.14° من الشمال الجغرافي\n", 0), 0u) << text.out;
}

TEST(VancalFactsQibla, RefusesWhatItCannotAnswer) {
    struct Case {
        std::vector<const char*> arguments;
        const char* error;
    };
    const Case cases[] = {
        {{"--qibla"}, "vancal-facts: --qibla needs --city N, --place LAT,LON or --stored\n"},
        {{"--city", "0", "--qibla", "--from", "2025-01-01", "--to", "2025-01-02"},
         "vancal-facts: --qibla takes one day, not a range or --next\n"},
        {{"--city", "0", "--qibla", "--next"},
         "vancal-facts: --qibla takes one day, not a range or --next\n"},
        {{"--city", "0", "--qibla", "--tsv"},
         "vancal-facts: --qibla prints lines or, with --json, one object\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.error);
        const Result result = RunFactsWith(row.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, row.error);
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
