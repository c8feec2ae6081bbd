// vancal-facts --place: the times of any place in every form, on the place's own clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "prayer/world/world_times.h"
#include "prayer/world/zone.h"
#include "tools/facts/tests/run_facts.h"

namespace {

using facts_test::Result;
using facts_test::RunFactsWith;
using facts_test::UtcSeconds;

constexpr const char* Keys[world::TimeCount] = {"fajr", "sunrise", "dhuhr",
                                                "asr",  "maghrib", "isha"};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream stream(text);
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

std::string Clock(int minuteOfDay) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minuteOfDay / 60, minuteOfDay % 60);
    return text;
}

std::string Iso(vancal::GregorianDate date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

struct PlaceCase {
    const char* place;  // LAT,LON as given
    double latitude, longitude;
    const char* zone;
    vancal::GregorianDate date;
    const char* utcOffset;  // the zone's offset at noon of the day, as the tz database has it
};

// Summer and winter time, both switch days of London and New York, the date line on both of
// its sides, and the polar day and night, where some times do not happen.
const PlaceCase Places[] = {
    {"51.5074,-0.1278", 51.5074, -0.1278, "Europe/London", {2026, 6, 21}, "+01:00"},
    {"51.5074,-0.1278", 51.5074, -0.1278, "Europe/London", {2026, 12, 21}, "+00:00"},
    {"51.5074,-0.1278", 51.5074, -0.1278, "Europe/London", {2026, 3, 29}, "+01:00"},
    {"51.5074,-0.1278", 51.5074, -0.1278, "Europe/London", {2026, 10, 25}, "+00:00"},
    {"40.7128,-74.006", 40.7128, -74.006, "America/New_York", {2026, 3, 8}, "-04:00"},
    {"40.7128,-74.006", 40.7128, -74.006, "America/New_York", {2026, 11, 1}, "-05:00"},
    {"-13.8333,-171.75", -13.8333, -171.75, "Pacific/Apia", {2026, 1, 1}, "+13:00"},
    {"-14.2756,-170.702", -14.2756, -170.702, "Pacific/Pago_Pago", {2026, 1, 1}, "-11:00"},
    {"-36.8485,174.7633", -36.8485, 174.7633, "Pacific/Auckland", {2026, 1, 1}, "+13:00"},
    {"78.2232,15.6267", 78.2232, 15.6267, "Arctic/Longyearbyen", {2026, 6, 21}, "+02:00"},
    {"78.2232,15.6267", 78.2232, 15.6267, "Arctic/Longyearbyen", {2026, 12, 21}, "+01:00"},
    {"21.4225,39.8262", 21.4225, 39.8262, "Asia/Riyadh", {2026, 2, 20}, "+03:00"},
    {"-6.2088,106.8456", -6.2088, 106.8456, "Asia/Jakarta", {2026, 7, 1}, "+07:00"},
};

world::DayTimes Expected(const PlaceCase& c, const world::Settings& settings = {}) {
    return world::ComputeDayTimes({c.latitude, c.longitude}, *world::Zone::Named(c.zone), c.date,
                                  settings);
}

std::vector<const char*> PlaceArguments(const PlaceCase& c, std::vector<const char*> more) {
    std::vector<const char*> arguments = {"--place", c.place, "--zone", c.zone};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(VancalFactsPlace, LabelledLinesOnThePlacesClock) {
    for (const PlaceCase& c : Places) {
        const std::string date = Iso(c.date);
        SCOPED_TRACE(std::string(c.zone) + " " + date);
        const Result result = RunFactsWith(PlaceArguments(c, {date.c_str()}));
        ASSERT_EQ(result.status, 0) << result.err;
        const world::DayTimes times = Expected(c);
        std::string expected = std::string(c.place) + " (" + c.zone + ", UTC" + c.utcOffset + ")\n";
        const char* const names[] = {"الفجر", "الإشراق", "الظهر", "العصر", "المغرب", "العشاء"};
        for (int i = 0; i < world::TimeCount; ++i) {
            const world::Time& time = times.times[i];
            expected += std::string(names[i]) + " : ";
            if (!time.found) {
                expected += "لا يحدث في هذا اليوم";
            } else {
                expected += Clock(time.localMinute);
                if (time.localDate != c.date) expected += " (" + Iso(time.localDate) + ")";
            }
            expected += "\n";
        }
        const std::string facts = RunFactsWith({date.c_str()}).out;
        EXPECT_EQ(result.out, facts + expected);
    }
}

TEST(VancalFactsPlace, JsonHoldsThePlaceTheZoneTheOffsetAndTheTimes) {
    for (const PlaceCase& c : Places) {
        const std::string date = Iso(c.date);
        SCOPED_TRACE(std::string(c.zone) + " " + date);
        const Result result = RunFactsWith(PlaceArguments(c, {"--json", date.c_str()}));
        ASSERT_EQ(result.status, 0) << result.err;
        const world::DayTimes times = Expected(c);
        std::string expected = std::string(",\"prayerTimes\":{\"place\":\"") + c.place +
                               "\",\"zone\":\"" + c.zone + "\",\"utcOffset\":\"" + c.utcOffset +
                               "\",\"method\":\"umm-al-qura\",\"madhab\":\"shafi\"";
        for (int i = 0; i < world::TimeCount; ++i) {
            expected += std::string(",\"") + Keys[i] + "\":";
            expected += times.times[i].found ? "\"" + Clock(times.times[i].localMinute) + "\""
                                             : std::string("null");
        }
        expected += "}}\n";
        const std::string facts = RunFactsWith({"--json", date.c_str()}).out;
        ASSERT_GT(facts.size(), 2u);
        EXPECT_EQ(result.out, facts.substr(0, facts.size() - 2) + expected);
    }
    // What the sun does there: no sunrise in the polar night, no sunset in the polar day.
    const std::string night =
        RunFactsWith(PlaceArguments(Places[10], {"--json", "2026-12-21"})).out;
    EXPECT_NE(night.find("\"sunrise\":null"), std::string::npos) << night;
    EXPECT_NE(night.find("\"maghrib\":null"), std::string::npos) << night;
    const std::string day = RunFactsWith(PlaceArguments(Places[9], {"--json", "2026-06-21"})).out;
    EXPECT_NE(day.find("\"maghrib\":null"), std::string::npos) << day;
}

// Each option reaches the computation: the method, the madhab, the rule, the minutes added,
// and the moon-sighting adjustment, given or stored, that moves Ramadan's Isha.
TEST(VancalFactsPlace, TheOptionsSetTheComputation) {
    const PlaceCase& london = Places[0];
    const PlaceCase& makkah = Places[11];
    struct Case {
        const PlaceCase* place;
        std::vector<const char*> options;
        world::Settings settings;
        const char* method;
        const char* madhab;
    };
    world::Settings adjusted;
    adjusted.adjustMinutes = {2, 0, -1, 0, 3, -120};
    world::Settings hanafiKarachi;
    hanafiKarachi.method = world::Method::Karachi;
    hanafiKarachi.madhab = world::Madhab::Hanafi;
    world::Settings seventh;
    seventh.method = world::Method::MuslimWorldLeague;
    seventh.highLatitude = world::HighLatitudeRule::SeventhOfTheNight;
    world::Settings twilight = seventh;
    twilight.highLatitude = world::HighLatitudeRule::TwilightAngle;
    world::Settings ramadan;  // 2026-02-20 is 2 or 3 Ramadan 1447 either way
    ramadan.hijriAdjust = -2;
    const Case cases[] = {
        {&london,
         {"--adjust", "fajr=+2,dhuhr=-1,maghrib=3,isha=-120"},
         adjusted,
         "umm-al-qura",
         "shafi"},
        {&london,
         {"--method", "karachi", "--madhab", "hanafi"},
         hanafiKarachi,
         "karachi",
         "hanafi"},
        {&london,
         {"--method", "muslim-world-league", "--high-latitude", "seventh-of-the-night"},
         seventh,
         "muslim-world-league",
         "shafi"},
        {&london,
         {"--high-latitude", "twilight-angle", "--method", "muslim-world-league"},
         twilight,
         "muslim-world-league",
         "shafi"},
        {&makkah, {"--hijri-adjust", "-2"}, ramadan, "umm-al-qura", "shafi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.front());
        const std::string date = Iso(c.place->date);
        std::vector<const char*> arguments = c.options;
        arguments.push_back("--json");
        arguments.push_back(date.c_str());
        const Result result = RunFactsWith(PlaceArguments(*c.place, arguments));
        ASSERT_EQ(result.status, 0) << result.err;
        const world::DayTimes times = Expected(*c.place, c.settings);
        std::string expected =
            std::string("\"method\":\"") + c.method + "\",\"madhab\":\"" + c.madhab + "\"";
        for (int i = 0; i < world::TimeCount; ++i) {
            expected +=
                std::string(",\"") + Keys[i] + "\":\"" + Clock(times.times[i].localMinute) + "\"";
        }
        EXPECT_NE(result.out.find(expected + "}}\n"), std::string::npos) << result.out << "\n"
                                                                         << expected;
    }

    // The same minutes said another way: every adjustment moves its time by exactly that much.
    const std::string plain =
        RunFactsWith(PlaceArguments(london, {"--prayer-tsv", "2026-06-21"})).out;
    const std::string moved =
        RunFactsWith(PlaceArguments(london, {"--prayer-tsv", "--adjust", "asr=+7", "2026-06-21"}))
            .out;
    const world::DayTimes times = Expected(london);
    EXPECT_NE(plain.find("\t" + Clock(times.times[world::Asr].localMinute) + "\t"),
              std::string::npos);
    EXPECT_NE(moved.find("\t" + Clock(times.times[world::Asr].localMinute + 7) + "\t"),
              std::string::npos);

    // Ramadan's Isha in umm-al-qura: two hours after Maghrib instead of one and a half, on the
    // day the adjustment, given or stored, makes the first of Ramadan (2024-03-10 is 30 Sha'ban
    // 1445 in the table).
    auto ishaWait = [](std::vector<const char*> options, const facts::StoredSettings& stored) {
        options.insert(options.begin(), {"--place", "21.4225,39.8262", "--zone", "Asia/Riyadh",
                                         "--prayer-tsv", "2024-03-10"});
        const Result result = RunFactsWith(options, {{2026, 12, 22}, 12, 0},
                                           UtcSeconds({2026, 12, 22}, 12, 0), stored);
        const std::vector<std::string> lines = Lines(result.out);
        EXPECT_EQ(lines.size(), 1u) << result.out << result.err;
        std::vector<std::string> fields;
        std::istringstream stream(lines.empty() ? "" : lines[0]);
        for (std::string field; std::getline(stream, field, '\t');)
            fields.push_back(field);
        if (fields.size() != 10) return -1;
        auto minutes = [](const std::string& hhmm) {
            return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2));
        };
        return minutes(fields[9]) - minutes(fields[8]);
    };
    EXPECT_EQ(ishaWait({}, {}), 90);
    EXPECT_EQ(ishaWait({"--hijri-adjust", "1"}, {}), 120);
    EXPECT_EQ(ishaWait({}, {1}), 120);
    EXPECT_EQ(ishaWait({"--hijri-adjust", "0"}, {1}), 90);
}

// One line per day of a range, each the day's times as the JSON form gives them.
TEST(VancalFactsPlace, PrayerTsvForARangeAcrossTheSwitchToSummerTime) {
    const Result result =
        RunFactsWith({"--place", "40.7128,-74.006", "--zone", "America/New_York", "--prayer-tsv",
                      "--from", "2026-03-01", "--to", "2026-03-31"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 31u);
    vancal::GregorianDate date{2026, 3, 1};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const PlaceCase c{"40.7128,-74.006", 40.7128, -74.006, "America/New_York", date, ""};
        const world::DayTimes times = Expected(c);
        std::string expected = Iso(date) + "\t40.7128,-74.006\t" +
                               (date.day < 8 ? "-05:00" : "-04:00") + "\t" +
                               std::to_string(times.hijriMonth);
        for (const world::Time& time : times.times)
            expected += "\t" + (time.found ? Clock(time.localMinute) : std::string("-"));
        EXPECT_EQ(line, expected);
        date = vancal::NextDay(date);
    }
    // Summer time moves the clock, not the sun: Dhuhr comes about an hour later by the clock.
    EXPECT_EQ(lines[6].substr(lines[6].find("\t-05:00\t")).size(),
              lines[7].substr(lines[7].find("\t-04:00\t")).size());
}

// --tsv: each day's fields as without a place, then its six times as --prayer-tsv gives them,
// "-" for one that does not happen; across the switch to summer time and in the polar night.
TEST(VancalFactsPlace, TsvAddsTheSixTimesToTheDaysFields) {
    struct Case {
        const PlaceCase* place;
        const char *from, *to;
    };
    const Case cases[] = {{&Places[2], "2026-03-28", "2026-03-30"},
                          {&Places[10], "2026-12-20", "2026-12-21"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place->zone);
        const Result result =
            RunFactsWith(PlaceArguments(*c.place, {"--tsv", "--from", c.from, "--to", c.to}));
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> lines = Lines(result.out);
        const std::vector<std::string> days =
            Lines(RunFactsWith({"--tsv", "--from", c.from, "--to", c.to}).out);
        const std::vector<std::string> times = Lines(
            RunFactsWith(PlaceArguments(*c.place, {"--prayer-tsv", "--from", c.from, "--to", c.to}))
                .out);
        ASSERT_EQ(lines.size(), days.size());
        ASSERT_EQ(lines.size(), times.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The six times are the last six fields of --prayer-tsv.
            std::string six = times[i];
            for (int field = 0; field < 4; ++field)
                six.erase(0, six.find('\t') + 1);
            EXPECT_EQ(lines[i], days[i] + "\t" + six);
        }
    }
    EXPECT_NE(RunFactsWith(PlaceArguments(Places[10], {"--tsv", "2026-12-21"})).out.find("\t-\t"),
              std::string::npos);
}

// A place's day outside the Hijri table has no Hijri month: "-" in --prayer-tsv's field and
// in --tsv's three Hijri fields, where the table's first and last days have numbers.
TEST(VancalFactsPlace, TsvWritesADashForTheHijriMonthOutsideTheTable) {
    struct Case {
        const char* date;
        const char *prayerHijriMonth, *hijriFields;  // found flag, year, month, day
    };
    constexpr Case cases[] = {
        {"1849-11-14", "-", "0\t-\t-\t-"},
        {"1849-11-15", "1", "1\t1266\t1\t1"},
        {"2100-03-10", "12", "1\t1523\t12\t29"},
        {"2100-03-11", "-", "0\t-\t-\t-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const Result prayers = RunFactsWith(PlaceArguments(Places[11], {"--prayer-tsv", c.date}));
        ASSERT_EQ(prayers.status, 0) << prayers.err;
        std::istringstream fields(prayers.out);
        std::string field;
        for (int i = 0; i < 4; ++i)
            std::getline(fields, field, '\t');  // the date, the place, its offset, the month
        EXPECT_EQ(field, c.prayerHijriMonth) << prayers.out;
        const Result day = RunFactsWith(PlaceArguments(Places[11], {"--tsv", c.date}));
        ASSERT_EQ(day.status, 0) << day.err;
        EXPECT_NE(day.out.find(std::string("\t") + c.hijriFields + "\t"), std::string::npos)
            << day.out;
    }
}

// --next counts on the place's clock whatever the machine's clock reads, and goes on to the
// next day after Isha.
TEST(VancalFactsPlace, NextPrayerOnThePlacesClock) {
    const PlaceCase& london = Places[1];  // 2026-12-21, UTC+0
    const PlaceCase& jakarta = Places[12];
    struct Case {
        const PlaceCase* place;
        std::time_t utc;
        vancal::GregorianDate day;  // the day of the time that comes next
        int index;                  // which of the six
        bool tomorrow;
    };
    const world::DayTimes londonDay = Expected(london);
    const std::time_t londonFajr = londonDay.times[world::Fajr].utcMinute * 60;
    const std::time_t londonIsha = londonDay.times[world::Isha].utcMinute * 60;
    const world::DayTimes jakartaDay = Expected(jakarta);
    const std::time_t jakartaAsr = jakartaDay.times[world::Asr].utcMinute * 60;
    const Case cases[] = {
        {&london, londonFajr - 3600, london.date, world::Fajr, false},
        {&london, londonFajr, london.date, world::Sunrise, false},
        {&london, londonFajr - 1, london.date, world::Fajr, false},
        {&london, londonIsha + 60, {2026, 12, 22}, world::Fajr, true},
        // 2026-07-01 14:00 in Jakarta is 07:00 UTC: the machine's clock, whatever its zone,
        // says nothing about which day it is there.
        {&jakarta, jakartaAsr - 1800, jakarta.date, world::Asr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc);
        PlaceCase next = *c.place;
        next.date = c.day;
        const world::Time time = Expected(next).times[c.index];
        const std::string hhmm = Clock(time.localMinute);
        const long until = static_cast<long>(time.utcMinute - (c.utc / 60));
        const Result text =
            RunFactsWith(PlaceArguments(*c.place, {"--next"}), {{2000, 1, 1}, 0, 0}, c.utc);
        EXPECT_EQ(text.status, 0) << text.err;
        const char* const names[] = {"الفجر", "الإشراق", "الظهر", "العصر", "المغرب", "العشاء"};
        EXPECT_EQ(text.out,
                  std::string(names[c.index]) + " " + hhmm + " " + std::to_string(until) + "\n");
        const Result json = RunFactsWith(PlaceArguments(*c.place, {"--next", "--json"}),
                                         {{2000, 1, 1}, 0, 0}, c.utc);
        EXPECT_EQ(json.out, std::string("{\"place\":\"") + c.place->place + "\",\"zone\":\"" +
                                c.place->zone + "\",\"prayer\":\"" + Keys[c.index] +
                                "\",\"name\":\"" + names[c.index] + "\",\"time\":\"" + hhmm +
                                "\",\"minutesUntil\":" + std::to_string(until) +
                                ",\"tomorrow\":" + (c.tomorrow ? "true" : "false") + "}\n");
    }
}

}  // namespace
