// The minutes the settings add to each prayer time, as the card shows them and as
// `vancal-facts --stored` gives them: the same times, each moved by its own minutes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scrnsave/scrnsave.h"
#include "saver/program.h"
#include "saver/saver.h"
#include "saver/state.h"
#include "settings/hijri_adjust.h"
#include "settings/stored_site.h"
#include "test_support/config_directory.h"
#include "tools/facts/tests/run_facts.h"

namespace vancal {
namespace {

// Fajr to Isha as minutes of the 12-hour dial, [0, 720); -1 for a time that does not happen.
using DialMinutes = std::array<int, 6>;

int DialMinute(const std::string& text) {
    int hour = 0, minute = 0;
    char colon = 0;
    std::istringstream in(text);
    if (text.size() != 5 || !(in >> hour >> colon >> minute) || colon != ':') return -1;
    return hour % 12 * 60 + minute;
}

// The card's line, Isha first from the left, as the face draws it.
DialMinutes OfCardLine(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;)
        fields.push_back(word);
    EXPECT_EQ(fields.size(), 6u) << line;
    DialMinutes minutes{};
    for (std::size_t i = 0; i < 6 && i < fields.size(); ++i)
        minutes[5 - i] = DialMinute(fields[i]);
    return minutes;
}

// vancal-facts --prayer-tsv: a city's card line in brackets, or a place's six HH:MM fields.
DialMinutes OfFactsLine(const std::string& line) {
    const std::size_t open = line.find('[');
    if (open != std::string::npos)
        return OfCardLine(line.substr(open + 1, line.find(']') - open - 1));
    std::istringstream fields(line.substr(0, line.find('\n')));
    std::vector<std::string> all;
    for (std::string field; std::getline(fields, field, '\t');)
        all.push_back(field);
    EXPECT_EQ(all.size(), 10u) << line;
    DialMinutes minutes{};
    for (std::size_t i = 0; i < 6 && i + 4 < all.size(); ++i)
        minutes[i] = DialMinute(all[i + 4]);
    return minutes;
}

// vancal-facts --ics: each time's event, named by its time, starts on the site's own clock.
DialMinutes OfCalendar(const std::string& calendar) {
    const char* const names[6] = {"الفجر", "الإشراق", "الظهر", "العصر", "المغرب", "العشاء"};
    DialMinutes minutes{-1, -1, -1, -1, -1, -1};
    std::istringstream lines(calendar);
    int start = -1;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t at = line.find('T', line.find(':'));
        if (line.starts_with("DTSTART;TZID=") && at != std::string::npos)
            start = std::stoi(line.substr(at + 1, 2)) % 12 * 60 + std::stoi(line.substr(at + 3, 2));
        for (int i = 0; i < 6; ++i)
            if (line == std::string("SUMMARY:") + names[i]) minutes[i] = start;
    }
    return minutes;
}

std::tm clockReading{};
std::tm ClockReading() {
    return clockReading;
}

// The card's prayer line for `date`, as the saver reads its settings and works out the day.
std::string CardLine(GregorianDate date) {
    saver.Reset();
    clockReading = {};
    clockReading.tm_year = date.year - 1900;
    clockReading.tm_mon = date.month - 1;
    clockReading.tm_mday = date.day;
    clockReading.tm_hour = 12;
    saver.readLocalTime = ClockReading;
    ReadSaverSettings();
    RefreshToday();
    return saver.window.prayerText.text;
}

// What vancal-facts --stored writes for `date` in the form `form`.
std::string Facts(const char* form, GregorianDate date) {
    char day[40];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", date.year, date.month, date.day);
    const facts::StoredSettings stored{ReadHijriAdjust(), ReadStoredSite()};
    const facts_test::Result result = facts_test::RunFactsWith(
        {"--stored", form, day}, {date, 12, 0}, facts_test::UtcSeconds(date, 9, 0), stored);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

TEST(AdjustedTimes, TheCardAndVancalFactsShowEachTimeMovedByItsMinutes) {
    const struct {
        const char* name;
        std::string site;  // the saver's section's lines
        GregorianDate date;
        std::array<int, 6> adjust;
    } rows[] = {
        {"Riyadh", "COUNTRY=2\n", {1995, 1, 1}, {-13, 30, 3, -30, 30, 14}},
        {"Dammam in Ramadan, Isha after Maghrib", "COUNTRY=4\n", {1996, 2, 1}, {0, 0, 0, 0, 5, -2}},
        {"Makkah, Dhuhr past the dial's 12", "COUNTRY=0\n", {2026, 2, 11}, {0, 0, 30, 0, 0, 0}},
        {"Cairo on summer time, Egyptian",
         "COUNTRY=5\nPlaceName=Cairo\nPlaceLatitude=30.05\nPlaceLongitude=31.25\n"
         "PlaceZone=Africa/Cairo\nPlaceMethod=egyptian\n",
         {2025, 8, 16},
         {2, 0, -1, 30, 0, -30}},
        {"London, Hanafi",
         "COUNTRY=5\nPlaceName=London\nPlaceLatitude=51.5074\nPlaceLongitude=-0.1278\n"
         "PlaceZone=Europe/London\nPlaceMethod=muslim-world-league\nPlaceMadhab=hanafi\n",
         {2026, 12, 23},
         {-30, 0, 0, -30, 30, 0}},
        {"Tromso under the midnight sun",
         "COUNTRY=5\nPlaceName=Tromso\nPlaceLatitude=69.6496\nPlaceLongitude=18.956\n"
         "PlaceZone=Europe/Oslo\nPlaceMethod=north-america\n",
         {2026, 6, 21},
         {5, 5, 5, 5, 5, 5}},
    };
    StartScreenSaverLibrary(Program);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const test_support::ConfigDirectory config;
        const std::string saverSection = "[ScreenSaver.VanCal]\n" + row.site;
        config.Put("control.ini", saverSection);
        const DialMinutes plain = OfCardLine(CardLine(row.date));
        std::string desk = "[VanCal.Desk]\n";
        const char* const names[6] = {"Fajr", "Sunrise", "Dhuhr", "Asr", "Maghrib", "Isha"};
        for (int i = 0; i < 6; ++i)
            desk += std::string(names[i]) + "Adjust=" + std::to_string(row.adjust[i]) + "\n";
        config.Put("control.ini", saverSection + desk);
        const std::string card = CardLine(row.date);
        const std::string facts = Facts("--prayer-tsv", row.date);
        SCOPED_TRACE(testing::Message() << "card [" << card << "], vancal-facts " << facts);
        const DialMinutes shown = OfCardLine(card);
        EXPECT_EQ(OfFactsLine(facts), shown);
        EXPECT_EQ(OfCalendar(Facts("--ics", row.date)), shown);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(names[i]);
            const int expected = plain[i] < 0 ? -1 : (plain[i] + row.adjust[i] + 720) % 720;
            EXPECT_EQ(shown[i], expected);
        }
    }
    saver.Reset();
}

}  // namespace
}  // namespace vancal
