// vancal-facts: its three output forms, its ranges and its answers to bad command lines.
#include "tools/facts/facts_cli.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/facts/output.h"
#include "tools/facts/prayer_report.h"

namespace {

struct Result {
    int status;
    std::string out, err;
};

// Closes a memory stream and takes what it holds; closing sets its buffer and size.
std::string Take(std::FILE* file, char*& buffer, std::size_t& size) {
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

Result RunFactsWith(std::vector<const char*> arguments,
                    facts::LocalTime now = {{2026, 12, 22}, 12, 0}) {
    char* outBuffer = nullptr;
    char* errBuffer = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outBuffer, &outSize);
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    const int status =
        facts::RunFacts(static_cast<int>(arguments.size()), arguments.data(), now, out, err);
    std::string outText = Take(out, outBuffer, outSize);
    return {status, outText, Take(err, errBuffer, errSize)};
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
        {{"1582-10-10"}, "\"1582-10-10\" is not a real date"},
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
        {{"--json", "--tsv"}, "give only one of --json, --tsv and --prayer-tsv"},
        {{"--city", "5"}, "city \"5\" is not a city index (0 to 4)"},
        {{"--city", "-1"}, "city \"-1\" is not a city index"},
        {{"--city", "02"}, "city \"02\" is not a city index"},
        {{"--city"}, "--city needs a city index"},
        {{"--prayer-tsv", "2000-01-01"}, "--prayer-tsv needs --city N"},
        {{"--next"}, "--next needs --city N"},
        {{"--city", "1", "--next", "2000-01-01"}, "--next is about now"},
        {{"--city", "1", "--tsv"}, "use --prayer-tsv"},
        {{"2000-01-01", "2000-01-02"}, "give only one date"},
        {{"2000-01-01", "--from", "2000-01-01", "--to", "2000-01-02"}, "give either a date or"},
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
    // Riyadh, 1 January 1995: 05:12, 06:37, 11:57, 14:56, 17:16, 18:46.
    const Case cases[] = {
        {0, 0, "الفجر 05:12 312\n"},
        {5, 12, "الإشراق 06:37 85\n"},  // a time that has come is not
                                        // next
        {11, 56, "الظهر 11:57 1\n"},
        {12, 0, "العصر 02:56 176\n"},
        {18, 45, "العشاء 06:46 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Result result =
            RunFactsWith({"--city", "2", "--next"}, {{1995, 1, 1}, c.hour, c.minute});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, c.line);
    }
    // After Isha the next time is tomorrow's Fajr.
    const Result late = RunFactsWith({"--city", "2", "--next", "--json"}, {{1995, 1, 1}, 20, 0});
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

// What an Output writes, taken from a memory stream once it has flushed.
template <typename Write>
std::string Written(Write write) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    {
        facts::Output out(file);
        write(out);
    }
    return Take(file, buffer, size);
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
    facts::DayPrayers prayers = facts::ComputeDayPrayers({1995, 1, 1}, 2);
    prayers.times = {{5, 59.94f},   {1e30f, -1e30f}, {std::nanf(""), 7},
                     {100, 123.5f}, {-5, -0.5f},     {999.9f, -999.9f}};
    const std::vector<std::string> lines = Split(
        Written([&prayers](facts::Output& out) { facts::WritePrayersLabelled(out, prayers); }),
        '\n');
    const char* const expected[6] = {"05:59", "00:00", "00:07", "100:123", "-5:00", "999:-999"};
    ASSERT_EQ(lines.size(), 7u);  // the city, then the six times
    for (int i = 0; i < 6; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i) + 1];
        const std::string tail = std::string(" : ") + expected[i];
        ASSERT_GE(line.size(), tail.size()) << line;
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    }
}

TEST(VancalFacts, HelpGoesToStandardOutput) {
    const Result result = RunFactsWith({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("usage: vancal-facts", 0), 0u);
}

}  // namespace
