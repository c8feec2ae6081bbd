// vancal-facts: its three output forms, its ranges and its answers to bad command lines.
#include "tools/facts/facts_cli.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "prayer/prayer_times.h"
#include "settings/stored_site.h"
#include "texts/city_names.h"
#include "tools/facts/option_table.h"
#include "tools/facts/output.h"
#include "tools/facts/site_prayers.h"
#include "tools/facts/tests/run_facts.h"

namespace {

using facts_test::Result;
using facts_test::RunFactsWith;
using facts_test::Take;
using facts_test::UtcSeconds;
using facts_test::Written;

// Seconds since 1970-01-01 00:00 UTC at a time of day in the cities, at UTC+3.
std::time_t CitySeconds(vancal::GregorianDate date, int hour, int minute) {
    return UtcSeconds(date, hour, minute) - vancal::CityZoneFallbackSeconds;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

TEST(VancalFacts, LabelledLinesInTheConvertersWords) {
    const Result result = RunFactsWith({"2000-01-01"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "التاريخ الميلادي : 1 يناير 2000\n"
              "الـيــــــوم : الـسـبـت\n"
              "هجري : 25 رمضان 1420\n"
              "هجري شمسي : 11 الجدي1378\n"
              "الطالع : 13 القلب\n"
              "التسمية المحلية : 26 المربعانية\n"
              "الفصل: الشتاء\n");
}

TEST(VancalFacts, WithoutADateDescribesToday) {
    EXPECT_EQ(RunFactsWith({}, {{2000, 1, 1}, 8, 0}).out, RunFactsWith({"2000-01-01"}).out);
    EXPECT_EQ(RunFactsWith({"--json"}, {{2000, 2, 29}, 8, 0}).out,
              RunFactsWith({"--json", "2000-02-29"}).out);
}

TEST(VancalFacts, JsonHoldsEveryFieldAndNullForWhatWasNotFound) {
    EXPECT_EQ(RunFactsWith({"--json", "2000-02-29"}).out,
              "{\"date\":{\"year\":2000,\"month\":2,\"day\":29},\"februaryLength\":29,"
              "\"dayNumber\":2451604,\"weekday\":3,\"weekdayName\":\"الثلاثاء\","
              "\"hijriFound\":true,\"hijri\":{\"year\":1420,\"month\":11,\"day\":24,"
              "\"monthName\":\"ذوالقعدة\"},\"starFound\":true,\"starName\":\"سعد بلع\","
              "\"dayInStar\":7,\"localSeasonName\":\"العقارب\",\"dayInLocalSeason\":20,"
              "\"zodiacFound\":true,\"zodiacName\":\"الحوت\",\"dayInSign\":10,"
              "\"solarHijriYear\":1378,\"season\":\"الشتاء\"}\n");
    const std::string outside = RunFactsWith({"--json", "1849-11-14"}).out;
    EXPECT_NE(outside.find("\"hijriFound\":false,\"hijri\":null,"), std::string::npos) << outside;
    EXPECT_NE(RunFactsWith({"1849-11-14"}).out.find("هجري : -\n"), std::string::npos);
}

TEST(VancalFacts, TsvPrintsEveryDayOfTheConvertersRange) {
    const Result result = RunFactsWith({"--from", "1850-01-01", "--to", "2099-12-31", "--tsv"});
    ASSERT_EQ(result.status, 0);
    const std::vector<std::string> lines = Split(result.out, '\n');
    ASSERT_EQ(lines.size(), 91311u);
    EXPECT_EQ(
        lines.front(),
        "1850-01-"
        "01\t2396759\t3\t28\t1\t1266\t2\t18\tالقلب\t13\tالمربعانية\t26\tالجدي\t11\t1228\tالشتاء");
    EXPECT_EQ(
        lines.back(),
        "2099-12-"
        "31\t2488069\t5\t28\t1\t1523\t10\t20\tالقلب\t12\tالمربعانية\t25\tالجدي\t10\t1478\tالشتاء");
    long previousDay = 2396758;
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = Split(line, '\t');
        ASSERT_EQ(fields.size(), 16u) << line;
        ASSERT_EQ(std::stol(fields[1]), previousDay + 1) << line;
        ASSERT_EQ(fields[4], "1") << line;
        previousDay = std::stol(fields[1]);
        if (fields[0] == "2000-02-29") {
            EXPECT_EQ(line,
                      "2000-02-29\t2451604\t3\t29\t1\t1420\t11\t24\tسعد "
                      "بلع\t7\tالعقارب\t20\tالحوت\t10\t1378\tالشتاء");
        }
    }
}

TEST(VancalFacts, RangesCrossTheCalendarSwitchAndTheTableEdge) {
    const std::vector<std::string> lines =
        Split(RunFactsWith({"--tsv", "--from", "1582-10-03", "--to", "1582-10-16"}).out, '\n');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].substr(0, 18), "1582-10-04\t2299160");
    EXPECT_EQ(lines[2].substr(0, 18), "1582-10-15\t2299161");
    EXPECT_EQ(Split(lines[2], '\t')[4], "0");
    EXPECT_EQ(Split(lines[2], '\t')[5], "-");

    const std::vector<std::string> edge =
        Split(RunFactsWith({"--tsv", "--from", "2100-03-10", "--to", "2100-03-11"}).out, '\n');
    ASSERT_EQ(edge.size(), 2u);
    EXPECT_EQ(edge[0].substr(0, 37), "2100-03-10\t2488138\t4\t28\t1\t1523\t12\t29\t");
    EXPECT_EQ(edge[1].substr(0, 32), "2100-03-11\t2488139\t5\t28\t0\t-\t-\t-\t");

    const Result blocks = RunFactsWith({"--from", "2000-01-01", "--to", "2000-01-02"});
    EXPECT_EQ(blocks.out,
              RunFactsWith({"2000-01-01"}).out + "\n" + RunFactsWith({"2000-01-02"}).out);
}

TEST(VancalFacts, BadCommandLinesGetOneLineNamingTheValueAndStatusTwo) {
    struct Case {
        std::vector<const char*> arguments;
        const char* messagePart;
    };
    const Case cases[] = {
        {{"2000-04-31"}, "\"2000-04-31\" is not a real date: month 4 of 2000 has 30 days"},
        {{"1900-02-29"}, "\"1900-02-29\" is not a real date: month 2 of 1900 has 28 days"},
        {{"2000-13-01"}, "\"2000-13-01\" is not a real date: month 13 is not a month"},
        {{"2000-00-10"}, "month 0 is not a month"},
        {{"2000-01-00"}, "\"2000-01-00\" is not a real date"},
        {{"0000-01-01"}, "there is no year 0"},
        {{"1582-10-05"}, "\"1582-10-05\" is not a real date"},  // the days that never were
        {{"1582-10-10"}, "\"1582-10-10\" is not a real date"},
        {{"1582-10-14"}, "\"1582-10-14\" is not a real date"},
        {{"yesterday"}, "\"yesterday\" is not a date of the form YYYY-MM-DD"},
        {{"2000-1-1"}, "\"2000-1-1\" is not a date"},
        {{"99999-01-01"}, "\"99999-01-01\" is not a date"},
        {{"-2000-01-01"}, "\"-2000-01-01\" is not a date of the form YYYY-MM-DD"},
        {{"--tsv", "--from", "2000-01-02", "--to", "2000-01-01"},
         "the range ends before it begins"},
        {{"--tsv", "--from", "2000-01-02"}, "a range needs both --from and --to"},
        {{"--from"}, "--from needs a date"},
        {{"--to", "2000-02-30", "--from", "2000-01-01"}, "\"2000-02-30\" is not a real date"},
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--json", "--tsv"}, "give only one of --json, --tsv, --prayer-tsv and --ics"},
        {{"--city", "5"}, "city \"5\" is not a city index (0 to 4)"},
        {{"--city", "-1"}, "city \"-1\" is not a city index"},
        {{"--city", "02"}, "city \"02\" is not a city index"},
        {{"--city"}, "--city needs a city index"},
        {{"--prayer-tsv", "2000-01-01"}, "--prayer-tsv needs --city N"},
        {{"--next"}, "--next needs --city N"},
        {{"--city", "1", "--next", "2000-01-01"}, "--next is about now"},
        {{"--city", "1", "--tsv", "--next"}, "--next prints one line or, with --json, one object"},
        {{"2000-01-01", "2000-01-02"}, "give only one date"},
        {{"2000-01-01", "--from", "2000-01-01", "--to", "2000-01-02"}, "give either a date or"},
        {{"--hijri", "1445-09-30"},
         "\"1445-09-30\" is not a Hijri date of the table (1266-01-01 to 1523-12-29): month 9 "
         "of 1445 has 29 days"},
        {{"--hijri", "1524-01-01"}, "is not a Hijri date of the table (1266-01-01 to 1523-12-29)"},
        {{"--hijri", "1265-12-29"}, "is not a Hijri date of the table (1266-01-01 to 1523-12-29)"},
        {{"--hijri", "1445-13-01"}, "is not a Hijri date of the table (1266-01-01 to 1523-12-29)"},
        {{"--from", "1445-09-01", "--to", "1445-09-30", "--hijri"},
         "\"1445-09-30\" is not a Hijri"},
        {{"--hijri", "1445-9-1"}, "\"1445-9-1\" is not a Hijri date of the form YYYY-MM-DD"},
        {{"--hijri-adjust", "3"}, "--hijri-adjust \"3\" is not a number of days from -2 to 2"},
        {{"--hijri-adjust", "-3"}, "is not a number of days from -2 to 2"},
        {{"--hijri-adjust", "1.0"}, "is not a number of days from -2 to 2"},
        {{"--hijri-adjust", "--json"}, "is not a number of days from -2 to 2"},
        {{"--hijri-adjust"}, "--hijri-adjust needs a number of days"},
        {{"--hijri-adjust", "1", "--hijri-adjust", "1"}, "--hijri-adjust is given twice"},
        {{"--month", "2026-13"}, "\"2026-13\" is not a real month: month 13 is not a month"},
        {{"--month", "0000-01"}, "there is no year 0"},
        {{"--month", "2026-12-01"}, "is not a month of the form YYYY-MM"},
        {{"--hijri", "--month", "1524-01"},
         "is not a Hijri month of the table (1266-01 to 1523-12)"},
        {{"--month"}, "--month needs a month YYYY-MM"},
        {{"--month", "2026-12", "2026-12-01"}, "--month takes no date and no range"},
        {{"--month", "2026-12", "--city", "1"}, "--month holds no prayer times"},
        {{"--month", "2026-12", "--tsv"}, "--month prints a grid or, with --json, one object"},
        {{"--pdf"}, "--pdf needs a file name"},
        {{"--city", "1", "--pdf", "a.pdf"}, "--pdf writes a month's timetable: give --month"},
        {{"--month", "2026-12", "--pdf", "a.pdf"},
         "--pdf needs --city N, --place LAT,LON or --stored"},
        {{"--month", "2026-12", "--city", "1", "--json", "--pdf", "a.pdf"},
         "--pdf takes no other form"},
        {{"--place-search", "cairo", "--pdf", "a.pdf"}, "--place-search takes only --json"},
        // The command's library draws no PDF itself: the program gives it the writer.
        {{"--month", "2026-12", "--city", "1", "--pdf", "a.pdf"}, "this program writes no PDF"},
        {{"--ics", "2026-12-01"}, "--ics needs --city N or --place LAT,LON"},
        {{"--ics", "--json"}, "give only one of"},
        {{"--hijri"}, "--hijri needs a Hijri date, a range or --month"},
        {{"--hijri", "--city", "1", "--next"}, "--hijri needs a Hijri date"},
        {{"--city", "1", "--ics", "0001-01-02"}, "--ics takes days from 0001-01-03 on"},
        {{"--city", "1", "--ics", "--from", "0001-01-01", "--to", "0001-01-05"},
         "--ics takes days from 0001-01-03 on"},
        // A place and the settings of its times.
        {{"--place", "90.5,0", "--zone", "UTC"}, "latitude \"90.5\" is not from -90 to 90"},
        {{"--place", "-91,0", "--zone", "UTC"}, "latitude \"-91\" is not from -90 to 90"},
        {{"--place", "0,180.01", "--zone", "UTC"}, "longitude \"180.01\" is not from -180 to 180"},
        {{"--place", "0,-181", "--zone", "UTC"}, "longitude \"-181\" is not from -180 to 180"},
        {{"--place", "21.4", "--zone", "UTC"}, "--place \"21.4\" is not LAT,LON in degrees"},
        {{"--place", "21.4,", "--zone", "UTC"}, "--place \"21.4,\" is not LAT,LON"},
        {{"--place", "21.4;39.8", "--zone", "UTC"}, "is not LAT,LON"},
        {{"--place", "1e1,2", "--zone", "UTC"}, "--place \"1e1,2\" is not LAT,LON"},
        {{"--place", "nan,2", "--zone", "UTC"}, "is not LAT,LON"},
        {{"--place", "inf,2", "--zone", "UTC"}, "is not LAT,LON"},
        {{"--place", "1..2,2", "--zone", "UTC"}, "is not LAT,LON"},
        {{"--place", "--1,2", "--zone", "UTC"}, "is not LAT,LON"},
        {{"--place", "+-1,2", "--zone", "UTC"}, "--place \"+-1,2\" is not LAT,LON in degrees"},
        {{"--place", "1,-+2", "--zone", "UTC"}, "--place \"1,-+2\" is not LAT,LON in degrees"},
        {{"--place", "++1,2", "--zone", "UTC"}, "is not LAT,LON"},
        {{"--place", "1,2,3", "--zone", "UTC"}, "is not LAT,LON"},
        {{"--place", "21.4,39.8"}, "--place needs --zone ZONE"},
        {{"--zone", "Asia/Riyadh"}, "--zone needs --place LAT,LON"},
        {{"--place", "21.4,39.8", "--zone", "Mars/Olympus"},
         "zone \"Mars/Olympus\" is not in the time zone database"},
        {{"--place", "21.4,39.8", "--zone", "GMT+3"}, "zone \"GMT+3\" is not in the time zone"},
        {{"--place", "21.4,39.8", "--zone", ""}, "zone \"\" is not in the time zone database"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--method", "isna"},
         "method \"isna\" is not muslim-world-league, egyptian, karachi, umm-al-qura, dubai, "
         "moonsighting-committee, north-america, kuwait, qatar, singapore, tehran, turkey, jakim "
         "or kemenag"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--madhab", "maliki"},
         "madhab \"maliki\" is not shafi or hanafi"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--high-latitude", "angle"},
         "high-latitude rule \"angle\" is not middle-of-the-night, seventh-of-the-night or "
         "twilight-angle"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--adjust", "zuhr=2"},
         "--adjust: \"zuhr\" is not fajr, sunrise, dhuhr, asr, maghrib or isha"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--adjust", "fajr=2,"},
         "--adjust \"fajr=2,\" is not a list of NAME=MINUTES"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--adjust", "fajr"},
         "--adjust \"fajr\" is not a list of NAME=MINUTES"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--adjust", "fajr=two"},
         "--adjust: \"two\" is not a whole number of minutes from -120 to 120"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--adjust", "fajr=121"},
         "\"121\" is not a whole number of minutes"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--adjust", "fajr=++1"},
         "\"++1\" is not a whole number of minutes"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--adjust", "fajr="}, "\"\" is not a whole"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--adjust", "fajr=+-1"},
         "--adjust: \"+-1\" is not a whole number of minutes from -120 to 120"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--adjust", "isha=-+1"},
         "--adjust: \"-+1\" is not a whole number of minutes"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--adjust", "asr=--1"},
         "--adjust: \"--1\" is not a whole number of minutes"},
        {{"--hijri-adjust", "+-1"}, "--hijri-adjust \"+-1\" is not a number of days from -2 to 2"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--adjust", "isha=1,isha=2"},
         "--adjust: isha is given twice"},
        {{"--method", "egyptian"},
         "--method, --madhab, --high-latitude, --adjust and --elevation need --place"},
        {{"--elevation", "700"}, "--elevation need --place"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--elevation", "-1"},
         "--elevation \"-1\" is not a height in metres from 0 to 9000"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--elevation", "9000.5"},
         "--elevation \"9000.5\" is not a height"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--elevation", "7e2"},
         "--elevation \"7e2\" is not a height"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--elevation", ""},
         "--elevation \"\" is not a height"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--elevation", "700m"},
         "--elevation \"700m\" is not a height"},
        {{"--city", "2", "--madhab", "hanafi"}, "need --place"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--city", "2"},
         "give either --city or a place, not both"},
        {{"--place", "21.4,39.8", "--place", "1,2", "--zone", "UTC"}, "--place is given twice"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--tsv", "--next"}, "--next prints one line"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--month", "2026-12"},
         "--month holds no prayer times"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--next", "2026-12-01"}, "--next is about now"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--ics", "--next"}, "--next prints one line"},
        {{"--place", "21.4,39.8", "--zone", "UTC", "--ics", "0001-01-02"},
         "--ics takes days from 0001-01-03 on"},
        {{"--place", "21.4,39.8", "--zone", "Asia/Riyadh", "--ics", "--tsv"}, "give only one of"},
        {{"--place"}, "--place needs a value"},
        {{"--place", "21.4,39.8", "--zone"}, "--zone needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const Result result = RunFactsWith(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.messagePart), std::string::npos) << result.err;
        EXPECT_EQ(result.err.rfind("vancal-facts: ", 0), 0u) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
}

TEST(VancalFacts, CityAddsTheSixPrayerTimes) {
    const std::string out = RunFactsWith({"--city", "2", "1995-01-01"}).out;
    const std::string prayers =
        "الرياض\nالفجر : 05:12\nالإشراق : 06:37\nالظهر : 11:57\nالعصر : 02:56\n"
        "المغرب : 05:16\nالعشاء : 06:46\n";
    ASSERT_GE(out.size(), prayers.size());
    EXPECT_EQ(out.substr(out.size() - prayers.size()), prayers);
    EXPECT_EQ(out.substr(0, out.size() - prayers.size()), RunFactsWith({"1995-01-01"}).out);

    // --tsv: the day's fields, then the same six on the 24-hour clock.
    std::string tsv = RunFactsWith({"--tsv", "1995-01-01"}).out;
    ASSERT_FALSE(tsv.empty());
    tsv.back() = '\t';
    EXPECT_EQ(RunFactsWith({"--tsv", "--city", "2", "1995-01-01"}).out,
              tsv + "05:12\t06:37\t11:57\t14:56\t17:16\t18:46\n");

    const std::string json = RunFactsWith({"--json", "--city", "4", "1996-02-01"}).out;
    EXPECT_NE(json.find(R"(,"prayerTimes":{"city":4,"cityName":"الـدمـام","hijriMonthUsed":9,)"
                        R"("fajr":"05:01","sunrise":"06:25","dhuhr":"11:53","asr":"03:00",)"
                        R"("maghrib":"05:22","isha":"07:22"}}
)"),
              std::string::npos)
        << json;
}

int MinutesOnDial(const std::string& hhmm) {
    return std::stoi(hhmm.substr(0, 2)) % 12 * 60 + std::stoi(hhmm.substr(3, 2));
}

// Every day of the two centuries in every city: one line each, in the card's layout, and
// Isha two hours after Maghrib in Ramadan and one and a half otherwise.
TEST(VancalFacts, PrayerTsvForEveryCityAndDay) {
    for (const char* city : {"0", "1", "2", "3", "4"}) {
        SCOPED_TRACE(city);
        const Result result = RunFactsWith(
            {"--city", city, "--from", "1850-01-01", "--to", "2099-12-31", "--prayer-tsv"});
        ASSERT_EQ(result.status, 0);
        const std::vector<std::string> lines = Split(result.out, '\n');
        ASSERT_EQ(lines.size(), 91311u);
        int ramadanDays = 0;
        for (const std::string& line : lines) {
            const std::vector<std::string> fields = Split(line, '\t');
            ASSERT_EQ(fields.size(), 4u) << line;
            ASSERT_EQ(fields[1], city);
            const std::string& text = fields[3];
            ASSERT_EQ(text.size(), 41u) << line;  // [ and ] around 39 characters
            ASSERT_EQ(text.substr(0, 2), "[ ") << line;
            ASSERT_EQ(text.substr(7, 2), "  ") << line;
            ASSERT_EQ(text.substr(14, 2), "  ") << line;
            ASSERT_EQ(text.substr(21, 1), " ") << line;
            ASSERT_EQ(text.substr(27, 1), " ") << line;
            ASSERT_EQ(text.substr(33, 2), "  ") << line;
            ASSERT_EQ(text.back(), ']') << line;
            const int isha = MinutesOnDial(text.substr(2, 5));
            const int maghrib = MinutesOnDial(text.substr(9, 5));
            const bool ramadan = fields[2] == "9";
            ramadanDays += ramadan;
            ASSERT_EQ((isha - maghrib + 720) % 720, ramadan ? 120 : 90) << line;
        }
        EXPECT_GT(ramadanDays, 250 * 29);
    }
    EXPECT_EQ(RunFactsWith({"--city", "2", "--prayer-tsv", "1995-01-01"}).out,
              "1995-01-01\t2\t7\t[ 06:46  05:16  02:56 11:57 06:37  05:12]\n");
    EXPECT_EQ(RunFactsWith({"--city", "4", "--prayer-tsv", "1996-02-01"}).out,
              "1996-02-01\t4\t9\t[ 07:22  05:22  03:00 11:53 06:25  05:01]\n");
    const std::string outside = RunFactsWith({"--city", "0", "--prayer-tsv", "1849-11-14"}).out;
    EXPECT_EQ(outside.substr(0, 15), "1849-11-14\t0\t-\t") << outside;
}

TEST(VancalFacts, NextPrayerAfterTheCurrentTime) {
    struct Case {
        int hour, minute;
        const char* line;
    };
    // Riyadh, 1 January 1995: 05:12, 06:37, 11:57, 14:56, 17:16, 18:46. At 05:12 the next
    // time is sunrise: a time that has come is not next.
    const Case cases[] = {
        {0, 0, "الفجر 05:12 312\n"},  {5, 12, "الإشراق 06:37 85\n"}, {11, 56, "الظهر 11:57 1\n"},
        {12, 0, "العصر 02:56 176\n"}, {18, 45, "العشاء 06:46 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Result result =
            RunFactsWith({"--city", "2", "--next"}, {{1995, 1, 1}, c.hour, c.minute},
                         CitySeconds({1995, 1, 1}, c.hour, c.minute));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, c.line);
    }
    // After Isha the next time is tomorrow's Fajr.
    const Result late = RunFactsWith({"--city", "2", "--next", "--json"}, {{1995, 1, 1}, 20, 0},
                                     CitySeconds({1995, 1, 1}, 20, 0));
    const std::string tomorrowFajr = RunFactsWith({"--city", "2", "1995-01-02"}).out;
    const std::string fajrLine = "الفجر : ";
    const std::size_t at = tomorrowFajr.find(fajrLine);
    ASSERT_NE(at, std::string::npos);
    const int fajrMinutes = MinutesOnDial(tomorrowFajr.substr(at + fajrLine.size(), 5));
    EXPECT_EQ(late.out, R"({"city":2,"cityName":"الرياض","prayer":"fajr","name":"الفجر","time":")" +
                            tomorrowFajr.substr(at + fajrLine.size(), 5) + R"(","minutesUntil":)" +
                            std::to_string(4 * 60 + fajrMinutes) + R"(,"tomorrow":true}
)");
}

// The Fajr time of a day in Riyadh, as the labelled lines show it.
std::string RiyadhFajr(const char* date) {
    const std::string out = RunFactsWith({"--city", "2", date}).out;
    const std::string fajrLine = "الفجر : ";
    const std::size_t at = out.find(fajrLine);
    return at == std::string::npos ? "" : out.substr(at + fajrLine.size(), 5);
}

// --next counts on the city's own clock, whatever the machine's says: at 20:06 UTC on
// 23 December 2026 it is 23:06 in Riyadh, after Isha, and Fajr of the 24th is 54 minutes
// plus its time of day away.
TEST(VancalFacts, NextPrayerCountsOnTheCitysClock) {
    const std::string fajr = RiyadhFajr("2026-12-24");
    ASSERT_EQ(fajr, "05:09");
    const int fajrMinutes = MinutesOnDial(fajr);
    const std::time_t evening = UtcSeconds({2026, 12, 23}, 20, 6);
    // A machine on UTC, and one on UTC-10.
    for (const facts::LocalTime machine :
         {facts::LocalTime{{2026, 12, 23}, 20, 6}, facts::LocalTime{{2026, 12, 23}, 10, 6}}) {
        SCOPED_TRACE(machine.hour);
        const Result result = RunFactsWith({"--city", "2", "--next"}, machine, evening);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "الفجر " + fajr + " " + std::to_string(54 + fajrMinutes) + "\n");
        EXPECT_EQ(result.out, "الفجر 05:09 363\n");
    }

    // At 22:30 UTC it is past midnight in Riyadh: the city's today is the 24th, whose Fajr
    // is still to come, while the machine's clock still reads the 23rd.
    const Result json = RunFactsWith({"--city", "2", "--next", "--json"}, {{2026, 12, 23}, 22, 30},
                                     UtcSeconds({2026, 12, 23}, 22, 30));
    EXPECT_EQ(json.out, R"({"city":2,"cityName":"الرياض","prayer":"fajr","name":"الفجر","time":")" +
                            fajr + R"(","minutesUntil":)" + std::to_string(fajrMinutes - 30 - 60) +
                            R"(,"tomorrow":false}
)");

    // Every city keeps the same clock: at 09:00 UTC it is noon in Dammam.
    const Result dammam = RunFactsWith({"--city", "4", "--next"}, {{2026, 12, 23}, 9, 0},
                                       UtcSeconds({2026, 12, 23}, 9, 0));
    const std::string noon = RunFactsWith({"--city", "4", "--next"}, {{2026, 12, 23}, 9, 0},
                                          CitySeconds({2026, 12, 23}, 12, 0))
                                 .out;
    EXPECT_EQ(dammam.out, noon);
    EXPECT_EQ(dammam.out.rfind("العصر ", 0), 0u) << dammam.out;
}

TEST(Output, TwoDigitsWritesAsPercentZeroTwoD) {
    for (const int value :
         {0, 7, 9, 10, 59, 99, 100, 999, 12345, -1, -9, -10, -999, INT_MAX, INT_MIN}) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02d", value);
        EXPECT_EQ(Written([value](facts::Output& out) { out.TwoDigits(value); }), expected)
            << value;
    }
}

// Times that no city gives still print as the card's line would show them, never as stray
// characters or from an undefined conversion.
TEST(PrayerReport, TimesOffTheDialPrintAsTheCardsLineShowsThem) {
    const vancal::Site riyadh = vancal::CitySite(2, 0);
    vancal::SiteDay prayers = vancal::PrayerDay(riyadh, {1995, 1, 1});
    prayers.dial = {{5, 59.94f},   {1e30f, -1e30f}, {std::nanf(""), 7},
                    {100, 123.5f}, {-5, -0.5f},     {999.9f, -999.9f}};
    const std::vector<std::string> lines = Split(
        Written([&](facts::Output& out) { facts::WriteSiteLabelled(out, riyadh, prayers); }), '\n');
    const char* const expected[6] = {"05:59", "00:00", "00:07", "100:123", "-5:00", "999:-999"};
    ASSERT_EQ(lines.size(), 7u);  // the city, then the six times
    for (int i = 0; i < 6; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i) + 1];
        const std::string tail = std::string(" : ") + expected[i];
        ASSERT_GE(line.size(), tail.size()) << line;
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    }
}

// A stream whose every write fails as on a full disk, counting the writes tried. A write
// takes no byte and says ENOSPC, as a write to /dev/full does; it returns 0 rather than -1,
// which glibc 2.36 miscounts for a cookie, writing on within the same fwrite.
struct FullDisk {
    int writes = 0;
    std::FILE* file = nullptr;

    FullDisk() {
        cookie_io_functions_t functions{};
        functions.write = [](void* cookie, const char*, std::size_t) -> ssize_t {
            ++static_cast<FullDisk*>(cookie)->writes;
            errno = ENOSPC;
            return 0;
        };
        file = fopencookie(this, "w", functions);
    }
    ~FullDisk() { std::fclose(file); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

// The first failed write ends the command: one line naming the error, status 1, and no
// further write, whether the failure comes within a long range or at the final flush.
TEST(VancalFacts, AFailedWriteEndsTheCommandWithOneLineAndStatusOne) {
    const std::vector<const char*> commands[] = {
        {"2000-02-29"},
        {"--json", "--city", "2", "2000-02-29"},
        {"--city", "2", "--next"},
        {"--help"},
        {"--tsv", "--from", "1850-01-01", "--to", "2099-12-31"},
        {"--from", "1850-01-01", "--to", "2099-12-31"},
        {"--city", "0", "--prayer-tsv", "--from", "1850-01-01", "--to", "2099-12-31"},
        {"--place", "51.5,-0.13", "--zone", "Europe/London", "--next"},
        {"--place", "51.5,-0.13", "--zone", "Europe/London", "--prayer-tsv", "--from", "2026-01-01",
         "--to", "2030-12-31"},
    };
    for (const std::vector<const char*>& arguments : commands) {
        SCOPED_TRACE(arguments.front());
        FullDisk disk;
        ASSERT_NE(disk.file, nullptr);
        char* errBuffer = nullptr;
        std::size_t errSize = 0;
        std::FILE* err = open_memstream(&errBuffer, &errSize);
        const facts::Clock now{{{2026, 12, 22}, 12, 0}, UtcSeconds({2026, 12, 22}, 12, 0)};
        const int status = facts::RunFacts(static_cast<int>(arguments.size()), arguments.data(),
                                           now, disk.file, err);
        EXPECT_EQ(Take(err, errBuffer, errSize),
                  "vancal-facts: cannot write the output: No space left on device\n");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(disk.writes, 1);
    }
}

// Each error about an argument is one short line: control bytes show as escapes, and a long
// argument is cut after 48 bytes.
// The whole error line of a refused command line: its arguments escaped and cut, and what
// follows "--" read as a date.
TEST(VancalFacts, ErrorLinesShowArgumentsEscapedAndCut) {
    struct Case {
        std::vector<const char*> arguments;
        const char* line;
    };
    const std::string longDate(100000, '2');
    const std::string longLines(100000, '\n');
    const std::string longArabic = [] {
        std::string text = "x";
        for (int i = 0; i < 1000; ++i)
            text += "رمضان";
        return text;
    }();
    const Case cases[] = {
        {{"2000-01-01\nvancal-facts: all is well"},
         R"("2000-01-01\nvancal-facts: all is well" is not a date of the form YYYY-MM-DD)"},
        {{"\x1b[2J2000-01-01"}, R"("\x1b[2J2000-01-01" is not a date of the form YYYY-MM-DD)"},
        {{"--city", "\x1b]0;owned\x07"}, R"(city "\x1b]0;owned\x07" is not a city index (0 to 4))"},
        {{"--json\r"}, R"(unknown option "--json\r" (see --help))"},
        {{"--\t\x7f"}, R"(unknown option "--\t\x7f" (see --help))"},
        {{"a\"b\\c"}, R"("a\"b\\c" is not a date of the form YYYY-MM-DD)"},
        // Bytes that are not UTF-8 are shown as bytes; Arabic text as it is.
        {{"\xff\xc3("}, R"("\xff\xc3(" is not a date of the form YYYY-MM-DD)"},
        // A C1 control in UTF-8, here CSI (U+009B) hiding the cursor, is a control too.
        {{"\xc2\x9b?25l"}, R"("\xc2\x9b?25l" is not a date of the form YYYY-MM-DD)"},
        {{"--city", "٢"}, "city \"٢\" is not a city index (0 to 4)"},
        {{longDate.c_str()},
         "\"222222222222222222222222222222222222222222222222\"... is not a date of the form "
         "YYYY-MM-DD"},
        {{longLines.c_str()},
         R"("\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"...)"
         " is not a date of the form YYYY-MM-DD"},
        // A cut falls between characters, never inside one.
        {{"--city", longArabic.c_str()},
         "city \"xرمضانرمضانرمضانرمضانرمض\"... is not a city index (0 to 4)"},
        {{"--from", longDate.c_str(), "--to", "2000-01-01"},
         "\"222222222222222222222222222222222222222222222222\"... is not a date of the form "
         "YYYY-MM-DD"},
        // After "--" every argument is a date, even one that starts with "-".
        {{"--", "--help"}, "\"--help\" is not a date of the form YYYY-MM-DD"},
        {{"--", "--json"}, "\"--json\" is not a date of the form YYYY-MM-DD"},
        {{"--", "-2000-01-01"}, "\"-2000-01-01\" is not a date of the form YYYY-MM-DD"},
        {{"--", "--"}, "\"--\" is not a date of the form YYYY-MM-DD"},
        {{"--", "2000-01-01", "2000-01-02"}, "give only one date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Result result = RunFactsWith(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, std::string("vancal-facts: ") + c.line + "\n");
    }
}

// Command lines that name the same days in other words write the same output: a Hijri date
// the facts of the day it falls on, in every form (--from and --to take Hijri dates too), and
// "--" nothing but the end of the options.
TEST(VancalFacts, OtherWordsForTheSameDaysWriteTheSameOutput) {
    struct Case {
        std::vector<const char*> arguments, same;
    };
    const Case cases[] = {
        {{"--hijri", "1445-09-01"}, {"2024-03-11"}},
        {{"--json", "--hijri", "1445-09-01", "--city", "3"},
         {"--json", "2024-03-11", "--city", "3"}},
        {{"--tsv", "--hijri", "1266-01-01"}, {"--tsv", "1849-11-15"}},
        {{"--tsv", "--hijri", "1523-12-29"}, {"--tsv", "2100-03-10"}},
        {{"--from", "1445-08-29", "--to", "1445-10-01", "--hijri", "--tsv"},
         {"--from", "2024-03-09", "--to", "2024-04-09", "--tsv"}},
        {{"--city", "2", "--prayer-tsv", "--hijri", "--from", "1445-09-28", "--to", "1445-10-01"},
         {"--city", "2", "--prayer-tsv", "--from", "2024-04-07", "--to", "2024-04-09"}},
        // Under an adjustment a Hijri date is the day that shows it.
        {{"--hijri-adjust", "1", "--hijri", "1445-09-01"}, {"--hijri-adjust", "1", "2024-03-10"}},
        {{"--hijri-adjust", "-2", "--tsv", "--hijri", "1266-01-01"},
         {"--hijri-adjust", "-2", "--tsv", "1849-11-17"}},
        {{"--json", "--", "2000-02-29"}, {"--json", "2000-02-29"}},
        {{"--city", "2", "2000-02-29", "--"}, {"--city", "2", "2000-02-29"}},
        {{"--"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Result result = RunFactsWith(c.arguments);
        const Result same = RunFactsWith(c.same);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(same.status, 0);
        EXPECT_EQ(result.out, same.out);
        EXPECT_NE(result.out, "");
    }
}

// The adjustment moves every Hijri date shown and the Ramadan rule with it; the command line
// overrides the stored setting, and a date moved out of the table shows as one outside it.
TEST(VancalFacts, HijriAdjustMovesTheHijriDatesAndTheRamadanRule) {
    const Result plain = RunFactsWith({"--tsv", "2024-03-10"});
    EXPECT_NE(plain.out.find("\t1445\t8\t30\t"), std::string::npos) << plain.out;
    const Result moved = RunFactsWith({"--tsv", "--hijri-adjust", "+1", "2024-03-10"});
    EXPECT_NE(moved.out.find("\t1445\t9\t1\t"), std::string::npos) << moved.out;
    EXPECT_EQ(RunFactsWith({"--tsv", "2024-03-10"}, {}, {}, {1}).out, moved.out);
    EXPECT_EQ(RunFactsWith({"--tsv", "--hijri-adjust", "0", "2024-03-10"}, {}, {}, {1}).out,
              plain.out);
    EXPECT_NE(RunFactsWith({"--hijri-adjust", "1", "2024-03-10"}).out.find("هجري : 1 رمضان 1445"),
              std::string::npos);

    // Isha is the first time of the card's line and Maghrib the second.
    auto ishaAfterMaghrib = [](const std::string& tsv) {
        int isha[2], maghrib[2];
        const std::size_t open = tsv.find('[');
        EXPECT_EQ(std::sscanf(tsv.c_str() + open + 1, " %d:%d %d:%d", &isha[0], &isha[1],
                              &maghrib[0], &maghrib[1]),
                  4)
            << tsv;
        return (isha[0] * 60 + isha[1]) - (maghrib[0] * 60 + maghrib[1]);
    };
    const std::string before = RunFactsWith({"--city", "2", "--prayer-tsv", "2024-03-10"}).out;
    const std::string ramadan =
        RunFactsWith({"--city", "2", "--prayer-tsv", "--hijri-adjust", "1", "2024-03-10"}).out;
    EXPECT_EQ(ishaAfterMaghrib(before), 90);
    EXPECT_EQ(ishaAfterMaghrib(ramadan), 120);
    EXPECT_EQ(ramadan.substr(0, 15), "2024-03-10\t2\t9\t");

    struct Edge {
        const char* adjust;
        const char* date;
        bool found;
    };
    constexpr Edge edges[] = {
        {"-2", "1849-11-16", false}, {"-2", "1849-11-17", true}, {"2", "1849-11-13", true},
        {"2", "2100-03-09", false},  {"2", "2100-03-08", true},  {"-2", "2100-03-12", true},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(std::string(edge.adjust) + " " + edge.date);
        const Result result = RunFactsWith({"--hijri-adjust", edge.adjust, edge.date});
        EXPECT_EQ(result.out.find("هجري : -\n") == std::string::npos, edge.found) << result.out;
        EXPECT_EQ(
            RunFactsWith({"--city", "0", "--prayer-tsv", "--hijri-adjust", edge.adjust, edge.date})
                    .out.find("\t-\t[") == std::string::npos,
            edge.found);
    }
}

TEST(VancalFacts, HelpGoesToStandardOutput) {
    const Result result = RunFactsWith({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.rfind("usage: vancal-facts", 0), 0u);
}

// The help names the cities, says whose clock --next counts on, and
// gives "--" and the exit statuses.
TEST(VancalFacts, HelpNamesTheCitiesTheClockAndTheExitStatuses) {
    const std::string help = RunFactsWith({"--help"}).out;
    std::string cities = "city N, 0 to " + std::to_string(vancal::CityCount - 1) + ":\n";
    cities += std::string(16, ' ');
    for (int city = 0; city < vancal::CityCount; ++city) {
        if (city > 0) cities += ", ";
        cities += std::to_string(city) + " ";
        cities += vancal::CityNames[city];
    }
    EXPECT_NE(help.find(cities + "\n"), std::string::npos) << help;
    EXPECT_NE(help.find("2 Riyadh"), std::string::npos) << help;
    EXPECT_NE(help.find("counted on the city's own clock (Asia/Riyadh, UTC+3)"), std::string::npos)
        << help;
    EXPECT_NE(help.find("\n  --            ends the options"), std::string::npos) << help;
    EXPECT_NE(help.find("Exit status: 0 on success, 1 when the output or the PDF cannot be "
                        "written, 2 for a\nbad command line or date, a place that matches "
                        "nothing, or a PDF named as a link\nor a folder, 3 when the city "
                        "database cannot be read.\n"),
              std::string::npos)
        << help;
}

}  // namespace

// The usage and the parser read the same table: every row is an option the parser takes, and
// every row with a help line has that line in the usage, under its name.
TEST(VancalFacts, EveryOptionOfTheTableIsParsedAndItsHelpPrinted) {
    const std::string help = RunFactsWith({"--help"}).out;
    for (const facts::Option& option : facts::OptionTable()) {
        const std::string name(option.name);
        SCOPED_TRACE(name);
        const Result result = RunFactsWith({name.c_str()});
        EXPECT_EQ(result.err.find("unknown option"), std::string::npos) << result.err;
        if (option.help.empty()) continue;
        const std::string line = "\n  " + name + (option.value.empty() ? "" : " ");
        EXPECT_NE(help.find(line + std::string(option.value)), std::string::npos) << help;
    }
}

// --stored is a row of the table: the stored city's times, as --city naming it gives; given
// twice, or beside --city or --place, it is refused with one line.
TEST(VancalFacts, StoredTakesTheStoredCityOnceAndAlone) {
    const facts::StoredSettings stored{0, vancal::SiteOfCountry(4, std::nullopt, 0)};
    const Result fromSettings =
        RunFactsWith({"--stored", "--prayer-tsv", "2026-12-23"}, {{2026, 12, 22}, 12, 0},
                     UtcSeconds({2026, 12, 22}, 12, 0), stored);
    const Result named = RunFactsWith({"--city", "4", "--prayer-tsv", "2026-12-23"});
    EXPECT_EQ(fromSettings.status, facts::ExitSuccess) << fromSettings.err;
    EXPECT_EQ(fromSettings.out, named.out);
    EXPECT_FALSE(fromSettings.out.empty());

    const Result twice = RunFactsWith({"--stored", "--stored"});
    EXPECT_EQ(twice.status, facts::ExitBadCommandLine);
    EXPECT_EQ(twice.err, "vancal-facts: --stored is given twice\n");
    EXPECT_TRUE(twice.out.empty());

    for (const std::vector<const char*>& beside :
         {std::vector<const char*>{"--stored", "--city", "1"},
          std::vector<const char*>{"--place", "30,31", "--zone", "UTC", "--stored"}}) {
        const Result refused = RunFactsWith(beside);
        EXPECT_EQ(refused.status, facts::ExitBadCommandLine);
        EXPECT_NE(refused.err.find("leave out --city and --place"), std::string::npos)
            << refused.err;
        EXPECT_TRUE(refused.out.empty());
    }
}
