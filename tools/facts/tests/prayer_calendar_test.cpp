// The iCalendar file of prayer times: its exact text, its line form, its UIDs and its times.
#include "tools/facts/prayer_calendar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "prayer/prayer_times.h"
#include "prayer/world/world_times.h"
#include "tools/facts/output.h"
#include "tools/facts/tests/run_facts.h"

namespace {

using vancal::GregorianDate;

using facts_test::UtcSeconds;

const std::time_t Stamp = UtcSeconds({2026, 12, 22}, 12, 0);

// Runs `write` on an Output over a memory stream and returns every byte it wrote.
template <typename Write>
std::string Capture(Write write) {
    return facts_test::Written([&](facts::Output& out) {
        write(out);
        EXPECT_TRUE(out.Finish());
    });
}

std::string Calendar(GregorianDate first, GregorianDate last, int city,
                     std::int16_t hijriAdjust = 0, std::time_t stamp = Stamp) {
    return Capture([&](facts::Output& out) {
        facts::WriteSiteCalendar(out, {first, last, vancal::CitySite(city, hijriAdjust), stamp});
    });
}

std::string Folded(std::string_view line) {
    return Capture([&](facts::Output& out) { facts::WriteFoldedLine(out, line); });
}

// The physical lines of a text cut at each CRLF; a text that does not end in one, or that
// holds a CR or LF anywhere else, fails the calling test.
std::vector<std::string> PhysicalLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the text does not end in CRLF";
            break;
        }
        std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF: " << line;
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

// True when the bytes are whole UTF-8 sequences, none cut at either end.
bool IsWholeUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// Checks the line form of a whole file: at most 75 octets a line, no fold inside a UTF-8
// sequence. Returns the content lines, unfolded.
std::vector<std::string> ContentLines(const std::string& text) {
    std::vector<std::string> content;
    for (const std::string& line : PhysicalLines(text)) {
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_TRUE(IsWholeUtf8(line)) << "a fold splits a character: " << line;
        if (!line.empty() && line[0] == ' ') {
            if (content.empty()) {
                ADD_FAILURE() << "the file starts with a continuation line";
                continue;
            }
            content.back() += line.substr(1);
        } else {
            content.push_back(line);
        }
    }
    return content;
}

// One event: its properties by name with their parameters ("DTSTART;TZID=Asia/Riyadh").
using Event = std::map<std::string, std::string>;

std::vector<Event> Events(const std::string& text) {
    std::vector<Event> events;
    bool inside = false;
    for (const std::string& line : ContentLines(text)) {
        if (line == "BEGIN:VEVENT") {
            inside = true;
            events.emplace_back();
        } else if (line == "END:VEVENT") {
            inside = false;
        } else if (inside) {
            const std::size_t colon = line.find(':');
            events.back()[line.substr(0, colon)] = line.substr(colon + 1);
        }
    }
    return events;
}

// The start of an event, with its parameters: "TZID=Asia/Riyadh:20261223T053100", or the
// UTC form ":19470313T021400Z".
std::string StartOf(const Event& event) {
    for (const auto& [name, value] : event) {
        if (name.starts_with("DTSTART")) return name.substr(7) + ":" + value;
    }
    return "";
}

TEST(PrayerCalendar, OneDayInMeccaIsExactlyThisText) {
    // Checked line by line against --prayer-tsv (05:31 06:56 12:20 03:26 05:45 07:15 on the
    // dial) and the labelled Hijri date, 14 Rajab 1448. The sunrise description is 76
    // octets: its fold comes one octet early, before the two octets of the final tatweel.
    const std::string stamp = "DTSTAMP:20261222T120000Z\r\n";
    const std::string prayerDescription = "DESCRIPTION:مـــكـــة، 14 رجب 1448 هـ\r\n";
    EXPECT_EQ(Calendar({2026, 12, 23}, {2026, 12, 23}, 0),
              "BEGIN:VCALENDAR\r\n"
              "VERSION:2.0\r\n"
              "PRODID:-//vancal//vancal-facts prayer times//AR\r\n"
              "CALSCALE:GREGORIAN\r\n"
              "X-WR-CALNAME:مواقيت الصلاة في مـــكـــة\r\n"
              "X-WR-TIMEZONE:Asia/Riyadh\r\n"
              "BEGIN:VTIMEZONE\r\n"
              "TZID:Asia/Riyadh\r\n"
              "BEGIN:STANDARD\r\n"
              "DTSTART:19470314T000000\r\n"
              "TZOFFSETFROM:+030652\r\n"
              "TZOFFSETTO:+0300\r\n"
              "TZNAME:+03\r\n"
              "END:STANDARD\r\n"
              "END:VTIMEZONE\r\n"
              "BEGIN:VEVENT\r\n"
              "UID:20261223-fajr-city0@vancal-facts.invalid\r\n" +
                  stamp +
                  "DTSTART;TZID=Asia/Riyadh:20261223T053100\r\n"
                  "SUMMARY:الفجر\r\n" +
                  prayerDescription +
                  "CATEGORIES:صلاة\r\n"
                  "TRANSP:TRANSPARENT\r\n"
                  "END:VEVENT\r\n"
                  "BEGIN:VEVENT\r\n"
                  "UID:20261223-sunrise-city0@vancal-facts.invalid\r\n" +
                  stamp +
                  "DTSTART;TZID=Asia/Riyadh:20261223T065600\r\n"
                  "SUMMARY:الإشراق\r\n"
                  "DESCRIPTION:ليس وقت صلاة\\nمـــكـــة، 14 رجب 1448 ه\r\n"
                  " ـ\r\n"
                  "CATEGORIES:شروق الشمس\r\n"
                  "TRANSP:TRANSPARENT\r\n"
                  "END:VEVENT\r\n"
                  "BEGIN:VEVENT\r\n"
                  "UID:20261223-dhuhr-city0@vancal-facts.invalid\r\n" +
                  stamp +
                  "DTSTART;TZID=Asia/Riyadh:20261223T122000\r\n"
                  "SUMMARY:الظهر\r\n" +
                  prayerDescription +
                  "CATEGORIES:صلاة\r\n"
                  "TRANSP:TRANSPARENT\r\n"
                  "END:VEVENT\r\n"
                  "BEGIN:VEVENT\r\n"
                  "UID:20261223-asr-city0@vancal-facts.invalid\r\n" +
                  stamp +
                  "DTSTART;TZID=Asia/Riyadh:20261223T152600\r\n"
                  "SUMMARY:العصر\r\n" +
                  prayerDescription +
                  "CATEGORIES:صلاة\r\n"
                  "TRANSP:TRANSPARENT\r\n"
                  "END:VEVENT\r\n"
                  "BEGIN:VEVENT\r\n"
                  "UID:20261223-maghrib-city0@vancal-facts.invalid\r\n" +
                  stamp +
                  "DTSTART;TZID=Asia/Riyadh:20261223T174500\r\n"
                  "SUMMARY:المغرب\r\n" +
                  prayerDescription +
                  "CATEGORIES:صلاة\r\n"
                  "TRANSP:TRANSPARENT\r\n"
                  "END:VEVENT\r\n"
                  "BEGIN:VEVENT\r\n"
                  "UID:20261223-isha-city0@vancal-facts.invalid\r\n" +
                  stamp +
                  "DTSTART;TZID=Asia/Riyadh:20261223T191500\r\n"
                  "SUMMARY:العشاء\r\n" +
                  prayerDescription +
                  "CATEGORIES:صلاة\r\n"
                  "TRANSP:TRANSPARENT\r\n"
                  "END:VEVENT\r\n"
                  "END:VCALENDAR\r\n");
}

TEST(PrayerCalendar, TextValuesAreEscaped) {
    struct Case {
        std::string_view cp1256, expected;
    };
    const Case cases[] = {
        {"a,b;c\\d", "a\\,b\\;c\\\\d"},
        {"one\ntwo", "one\\ntwo"},
        {"tab\tkept, CR\r and BEL\a dropped", "tab\tkept\\, CR and BEL dropped"},
        {"\xC7\xE1\xD5\xE1\xC7\xC9;", "الصلاة\\;"},  // code page 1256 bytes become UTF-8
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string line = "SUMMARY:";
        facts::AppendCalendarText(line, c.cp1256);
        EXPECT_EQ(line, "SUMMARY:" + std::string(c.expected)) << c.cp1256;
    }
}

TEST(PrayerCalendar, FoldsAtSeventyFiveOctets) {
    const std::string a75(75, 'a');
    EXPECT_EQ(Folded(a75), a75 + "\r\n");
    EXPECT_EQ(Folded(a75 + "b"), a75 + "\r\n b\r\n");
    // The continuation lines hold 74 octets after their space.
    EXPECT_EQ(Folded(a75 + std::string(74, 'b') + "c"),
              a75 + "\r\n " + std::string(74, 'b') + "\r\n c\r\n");
    // Octet 76 is the second of a two-octet letter: the fold moves before the letter.
    const std::string alef = "ا";
    std::string twoAndLetters = "xx";
    for (int i = 0; i < 37; ++i)
        twoAndLetters += alef;
    EXPECT_EQ(Folded(twoAndLetters), twoAndLetters.substr(0, 74) + "\r\n " + alef + "\r\n");
}

TEST(PrayerCalendar, FoldsNeverSplitACharacterWhateverItsLength) {
    // Characters of one to four octets in turn, cut at every length and every start, so each
    // fold point meets every position inside a sequence.
    const std::string characters[] = {"a", "ب", "€", "😀"};
    std::string text;
    for (int i = 0; i < 120; ++i)
        text += characters[i % 4];
    for (std::size_t start = 0; start < 10; ++start) {
        if (!IsWholeUtf8(text.substr(start, 1))) continue;  // not the start of a character
        for (std::size_t length = 0; start + length <= text.size(); ++length) {
            const std::string line = text.substr(start, length);
            if (!IsWholeUtf8(line)) continue;
            std::string unfolded;
            for (const std::string& physical : PhysicalLines(Folded(line))) {
                ASSERT_LE(physical.size(), 75u);
                ASSERT_TRUE(IsWholeUtf8(physical)) << physical;
                unfolded += unfolded.empty() ? physical : physical.substr(1);
            }
            ASSERT_EQ(unfolded, line);
        }
    }
}

TEST(PrayerCalendar, YearFilesHaveShortLinesAndSixEventsADayWithUniqueUids) {
    struct Case {
        std::int16_t year;
        std::size_t days;
    };
    for (const Case c : {Case{2026, 365}, Case{2028, 366}}) {
        for (int city = 0; city < vancal::CityCount; ++city) {
            SCOPED_TRACE(testing::Message() << c.year << " city " << city);
            const std::vector<Event> events =
                Events(Calendar({c.year, 1, 1}, {c.year, 12, 31}, city));
            ASSERT_EQ(events.size(), 6 * c.days);
            std::set<std::string> uids;
            std::size_t sunrises = 0;
            for (const Event& event : events) {
                uids.insert(event.at("UID"));
                EXPECT_EQ(event.at("TRANSP"), "TRANSPARENT");
                if (event.at("CATEGORIES") == "شروق الشمس") {
                    ++sunrises;
                    EXPECT_EQ(event.at("SUMMARY"), "الإشراق");
                    EXPECT_TRUE(event.at("DESCRIPTION").starts_with("ليس وقت صلاة\\n"));
                } else {
                    EXPECT_EQ(event.at("CATEGORIES"), "صلاة");
                }
            }
            EXPECT_EQ(uids.size(), events.size());
            EXPECT_EQ(sunrises, c.days);
        }
    }
}

TEST(PrayerCalendar, OverlappingRangesShareTheirDaysEvents) {
    const std::vector<Event> december = Events(Calendar({2026, 12, 1}, {2026, 12, 31}, 3));
    const std::vector<Event> later =
        Events(Calendar({2026, 12, 20}, {2027, 1, 10}, 3, 0, Stamp + 86400));
    ASSERT_EQ(december.size(), 31u * 6);
    ASSERT_EQ(later.size(), 22u * 6);
    // 20 to 31 December: the same events in the same order, but for the stamp.
    for (std::size_t i = 0; i < std::size_t{12} * 6; ++i) {
        Event before = december[std::size_t{19} * 6 + i];
        Event after = later[i];
        EXPECT_EQ(before.at("DTSTAMP"), "20261222T120000Z");
        EXPECT_EQ(after.at("DTSTAMP"), "20261223T120000Z");
        before.erase("DTSTAMP");
        after.erase("DTSTAMP");
        EXPECT_EQ(before, after);
    }
    EXPECT_EQ(later.front().at("UID"), "20261220-fajr-city3@vancal-facts.invalid");
    EXPECT_EQ(later.back().at("UID"), "20270110-isha-city3@vancal-facts.invalid");
    // The same request again gives the same bytes.
    EXPECT_EQ(Calendar({2026, 12, 1}, {2026, 12, 31}, 3),
              Calendar({2026, 12, 1}, {2026, 12, 31}, 3));
}

TEST(PrayerCalendar, RamadanUnderTheAdjustmentPutsIshaTwoHoursAfterMaghrib) {
    // 6 February 2027 is 29 Sha'ban 1448 in the table and 1 Ramadan a day on.
    const std::vector<Event> table = Events(Calendar({2027, 2, 6}, {2027, 2, 6}, 2, 0));
    const std::vector<Event> sighted = Events(Calendar({2027, 2, 6}, {2027, 2, 6}, 2, 1));
    ASSERT_EQ(table.size(), 6u);
    ASSERT_EQ(sighted.size(), 6u);
    EXPECT_EQ(StartOf(table[4]), ";TZID=Asia/Riyadh:20270206T174200");
    EXPECT_EQ(StartOf(table[5]), ";TZID=Asia/Riyadh:20270206T191200");
    EXPECT_EQ(StartOf(sighted[4]), ";TZID=Asia/Riyadh:20270206T174200");
    EXPECT_EQ(StartOf(sighted[5]), ";TZID=Asia/Riyadh:20270206T194200");
    EXPECT_EQ(sighted[5].at("UID"), table[5].at("UID"));
    EXPECT_EQ(sighted[5].at("DESCRIPTION"), "الرياض، 1 رمضان 1448 هـ");
}

TEST(PrayerCalendar, StartsBeforeTheFixedOffsetAreWrittenInUtc) {
    // On 13 March 1947 the zone still had local mean time; the card's times of UTC+3 are
    // written as UTC. From the 14th on they are clock times of the zone. Before 15 October
    // 1582 the days are Julian, and iCalendar's dates Gregorian, ten days on.
    struct Case {
        GregorianDate date;
        const char* fajr;
        const char* isha;
    };
    const Case cases[] = {
        {{1947, 3, 13}, ":19470313T021400Z", ":19470313T170000Z"},
        {{1947, 3, 14}, ";TZID=Asia/Riyadh:19470314T051300", ";TZID=Asia/Riyadh:19470314T200000"},
        {{1582, 10, 4}, ":15821014T015500Z", nullptr},
        {{1582, 10, 15}, ":15821015T015800Z", nullptr},
        {{1, 1, 1}, ":00001230T023500Z", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        const std::vector<Event> events = Events(Calendar(c.date, c.date, 0));
        ASSERT_EQ(events.size(), 6u);
        EXPECT_EQ(StartOf(events[0]), c.fajr);
        if (c.isha != nullptr) {
            EXPECT_EQ(StartOf(events[5]), c.isha);
        }
    }
    // The UID keeps the date as vancal names it.
    EXPECT_EQ(Events(Calendar({1582, 10, 4}, {1582, 10, 4}, 0))[0].at("UID"),
              "15821004-fajr-city0@vancal-facts.invalid");
}

TEST(PrayerCalendar, StampIsWrittenInUtc) {
    struct Case {
        std::time_t stamp;
        const char* expected;
    };
    const Case cases[] = {
        {0, "19700101T000000Z"},
        {-1, "19691231T235959Z"},
        {UtcSeconds({2024, 2, 29}, 23, 59, 58), "20240229T235958Z"},
        {UtcSeconds({2100, 3, 1}, 0, 0, 1), "21000301T000001Z"},
    };
    for (const Case& c : cases) {
        const std::vector<Event> events =
            Events(Calendar({2026, 1, 1}, {2026, 1, 1}, 1, 0, c.stamp));
        ASSERT_EQ(events.size(), 6u);
        EXPECT_EQ(events[0].at("DTSTAMP"), c.expected);
    }
}

// A place's file: its events on its own clock, with the zone's switch to summer time in its
// VTIMEZONE and in the starts, an hour later by the clock from the switch on.
TEST(PrayerCalendar, APlacesEventsKeepItsZoneAcrossTheSwitchToSummerTime) {
    const char* const keys[] = {"fajr", "sunrise", "dhuhr", "asr", "maghrib", "isha"};
    const facts_test::Result result =
        facts_test::RunFactsWith({"--place", "51.5074,-0.1278", "--zone", "Europe/London", "--ics",
                                  "--from", "2026-03-28", "--to", "2026-03-30"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("X-WR-TIMEZONE:Europe/London\r\n"
                              "BEGIN:VTIMEZONE\r\n"
                              "TZID:Europe/London\r\n"
                              "BEGIN:STANDARD\r\n"
                              "DTSTART:20260327T000000\r\n"
                              "TZOFFSETFROM:+0000\r\n"
                              "TZOFFSETTO:+0000\r\n"
                              "END:STANDARD\r\n"
                              "BEGIN:DAYLIGHT\r\n"
                              "DTSTART:20260329T010000\r\n"
                              "TZOFFSETFROM:+0000\r\n"
                              "TZOFFSETTO:+0100\r\n"
                              "END:DAYLIGHT\r\n"
                              "END:VTIMEZONE\r\n"),
              std::string::npos)
        << result.out;
    const std::vector<Event> events = Events(result.out);
    ASSERT_EQ(events.size(), 18u);
    const world::Zone london = *world::Zone::Named("Europe/London");
    GregorianDate date{2026, 3, 28};
    for (std::size_t day = 0; day < 3; ++day, date = vancal::NextDay(date)) {
        const world::DayTimes times =
            world::ComputeDayTimes({51.5074, -0.1278}, london, date, world::Settings{});
        for (int i = 0; i < world::TimeCount; ++i) {
            const world::Time& time = times.times[i];
            char start[64];
            std::snprintf(start, sizeof start, ";TZID=Europe/London:%04d%02d%02dT%02d%02d00",
                          time.localDate.year, time.localDate.month, time.localDate.day,
                          time.localMinute / 60, time.localMinute % 60);
            const Event& event = events[day * 6 + static_cast<std::size_t>(i)];
            EXPECT_EQ(StartOf(event), start);
            char uid[80];
            std::snprintf(uid, sizeof uid,
                          "%04d%02d%02d-%s-at+51.50740-0.12780@vancal-facts.invalid", date.year,
                          date.month, date.day, keys[i]);
            EXPECT_EQ(event.at("UID"), uid);
        }
    }
    // Dhuhr, 12:06 in winter time, is 13:05 in summer time the next day.
    EXPECT_EQ(StartOf(events[2]), ";TZID=Europe/London:20260328T120600");
    EXPECT_EQ(StartOf(events[8]), ";TZID=Europe/London:20260329T130500");
}

// What does not happen has no event; a clock reading shown twice, after the clock is put back,
// is written in UTC, since a TZID reading would stand for the first of the two.
TEST(PrayerCalendar, APlacesFileLeavesOutAbsentTimesAndWritesRepeatedReadingsInUtc) {
    const facts_test::Result night = facts_test::RunFactsWith(
        {"--place", "78.2232,15.6267", "--zone", "Arctic/Longyearbyen", "--ics", "2026-12-21"});
    ASSERT_EQ(night.status, 0) << night.err;
    std::vector<std::string> uids;
    for (const Event& event : Events(night.out))
        uids.push_back(event.at("UID"));
    EXPECT_EQ(uids, (std::vector<std::string>{
                        "20261221-fajr-at+78.22320+15.62670@vancal-facts.invalid",
                        "20261221-dhuhr-at+78.22320+15.62670@vancal-facts.invalid"}));

    // 25 October 2026 in Oslo's zone: 02:00 to 03:00 comes twice. Two hours before the
    // method's Fajr at 69°N is 02:45 of the second time, 01:45 UTC.
    const facts_test::Result repeated = facts_test::RunFactsWith(
        {"--place", "69,10.75", "--zone", "Europe/Oslo", "--method", "muslim-world-league",
         "--adjust", "fajr=-120", "--ics", "2026-10-25"});
    ASSERT_EQ(repeated.status, 0) << repeated.err;
    const std::vector<Event> events = Events(repeated.out);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(StartOf(events[0]), ":20261025T014500Z");
    EXPECT_EQ(StartOf(events[1]).substr(0, 25), ";TZID=Europe/Oslo:2026102");
}

}  // namespace
