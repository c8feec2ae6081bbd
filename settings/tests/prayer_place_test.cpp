// The place of the prayer times as the settings file keeps it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "settings/prayer_place.h"
#include "test_support/config_directory.h"

namespace vancal {
namespace {

std::string Utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

std::string FileText(const test_support::ConfigDirectory& directory) {
    std::ifstream in(directory.Path() / "control.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PrayerPlace, RoundTripsAndKeepsTheFilesOtherLines) {
    const PrayerPlace places[] = {
        {Utf8(u8"القاهرة"),
         {30.05, 31.25},
         "Africa/Cairo",
         world::Method::Egyptian,
         world::Madhab::Shafi},
        // Letters code page 1256 has not, south and west, the last method and madhab.
        {Utf8(u8"São Paulo ڤ"),
         {-23.5475, -46.63611},
         "America/Sao_Paulo",
         world::Method::Turkey,
         world::Madhab::Hanafi},
        {"Edge", {-90, 180}, "UTC", world::Method::MuslimWorldLeague, world::Madhab::Shafi},
        // A height the methods of Indonesia correct for, and the highest one kept.
        {"Bandung",
         {-6.9175, 107.6191, 768.5},
         "Asia/Jakarta",
         world::Method::Kemenag,
         world::Madhab::Shafi},
        {"Top",
         {27.9881, 86.925, 9000},
         "Asia/Kathmandu",
         world::Method::Karachi,
         world::Madhab::Hanafi},
    };
    for (const PrayerPlace& place : places) {
        SCOPED_TRACE(place.name);
        const test_support::ConfigDirectory directory;
        const std::string before =
            "; mine\n[ScreenSaver.VanCal]\nSpeed=50\nCOUNTRY=5\n[Other]\nA=1\n";
        directory.Put("control.ini", before);
        ASSERT_TRUE(WritePrayerPlace(place));
        EXPECT_EQ(ReadPrayerPlace(), place);
        const std::string after = FileText(directory);
        EXPECT_EQ(after.rfind("; mine\n[ScreenSaver.VanCal]\nSpeed=50\nCOUNTRY=5\nPlaceName=", 0),
                  0u)
            << after;
        EXPECT_NE(after.find("\n[Other]\nA=1\n"), std::string::npos) << after;
        // Written again, every key is replaced in place rather than added.
        ASSERT_TRUE(WritePrayerPlace(place));
        EXPECT_EQ(FileText(directory), after);
    }
}

TEST(PrayerPlace, AMissingOrBadKeyGivesNoPlace) {
    const std::string good =
        "PlaceName=Cairo\nPlaceLatitude=30.05\nPlaceLongitude=31.25\nPlaceZone=Africa/Cairo\n";
    struct Case {
        const char* what;
        std::string keys;  // the section's lines after its heading
        bool read;
    };
    const Case cases[] = {
        {"no file at all", "", false},
        {"the four keys; method and madhab default", good, true},
        {"no name", good.substr(good.find('\n') + 1), false},
        {"an empty name", "PlaceName=\n" + good.substr(good.find('\n') + 1), false},
        {"a name too long", "PlaceName=" + std::string(MaxPlaceNameBytes + 1, 'a') + "\n" + good,
         false},
        {"a name not UTF-8", "PlaceName=\xC7\xE1\n" + good.substr(good.find('\n') + 1), false},
        {"a second latitude after the first", good + "PlaceLatitude=500\n", true},
        {"latitude 500", "PlaceLatitude=500\n" + good, false},
        {"latitude with a comma", "PlaceLatitude=30,05\n" + good, false},
        {"latitude nan", "PlaceLatitude=nan\n" + good, false},
        {"latitude and more", "PlaceLatitude=30.05N\n" + good, false},
        {"longitude -180.5", "PlaceLongitude=-180.5\n" + good, false},
        {"elevation 768.5", "PlaceElevation=768.5\n" + good, true},
        {"elevation 0", "PlaceElevation=0\n" + good, true},
        {"elevation 9000", "PlaceElevation=9000\n" + good, true},
        {"elevation below the sea", "PlaceElevation=-1\n" + good, false},
        {"elevation above 9000", "PlaceElevation=9000.5\n" + good, false},
        {"elevation empty", "PlaceElevation=\n" + good, false},
        {"elevation with a unit", "PlaceElevation=700m\n" + good, false},
        {"elevation nan", "PlaceElevation=nan\n" + good, false},
        {"no longitude", "PlaceName=Cairo\nPlaceLatitude=30\nPlaceZone=Africa/Cairo\n", false},
        {"zone Mars/Base", "PlaceZone=Mars/Base\n" + good, false},
        {"zone a path", "PlaceZone=../../etc/passwd\n" + good, false},
        {"method x", "PlaceMethod=x\n" + good, false},
        {"madhab maliki", "PlaceMadhab=maliki\n" + good, false},
        {"method and madhab named", "PlaceMethod=karachi\nPlaceMadhab=hanafi\n" + good, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test_support::ConfigDirectory directory;
        if (!c.keys.empty()) directory.Put("control.ini", "[ScreenSaver.VanCal]\n" + c.keys);
        const std::optional<PrayerPlace> place = ReadPrayerPlace();
        EXPECT_EQ(place.has_value(), c.read);
    }
    const test_support::ConfigDirectory directory;
    directory.Put("control.ini",
                  "[ScreenSaver.VanCal]\nPlaceMethod=karachi\nPlaceMadhab=hanafi\n" + good);
    const std::optional<PrayerPlace> place = ReadPrayerPlace();
    ASSERT_TRUE(place);
    EXPECT_EQ(*place, (PrayerPlace{"Cairo",
                                   {30.05, 31.25},
                                   "Africa/Cairo",
                                   world::Method::Karachi,
                                   world::Madhab::Hanafi}));
}

// A name with controls that embed, override or isolate its direction is kept without them,
// whether the program writes it or the file was written by hand: one left open turns around
// the text after it. The marks of one direction stay.
TEST(PrayerPlace, ControlsOfDirectionAreDroppedFromTheName) {
    struct Case {
        const char8_t* given;
        const char8_t* kept;
    };
    const Case cases[] = {
        {u8"\u202Eorpor\u202C", u8"orpor"},  // an override the name would be read reversed by
        {u8"\u202Aa\u202Bb\u202Cc\u202Dd\u202Ee", u8"abcde"},
        {u8"\u2066القاهرة\u2069 \u2067x\u2068y\u2069", u8"القاهرة xy"},
        {u8"\u200Fطريف\u200E\u061C", u8"\u200Fطريف\u200E\u061C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.kept));
        const PrayerPlace given{Utf8(c.given), {30.05, 31.25}, "Africa/Cairo"};
        PrayerPlace kept = given;
        kept.name = Utf8(c.kept);
        {
            const test_support::ConfigDirectory directory;
            ASSERT_TRUE(WritePrayerPlace(given));
            EXPECT_NE(FileText(directory).find("\nPlaceName=" + kept.name + "\n"),
                      std::string::npos)
                << FileText(directory);
            EXPECT_EQ(ReadPrayerPlace(), kept);
        }
        const test_support::ConfigDirectory directory;
        directory.Put("control.ini", "[ScreenSaver.VanCal]\nPlaceName=" + given.name +
                                         "\nPlaceLatitude=30.05\nPlaceLongitude=31.25\n"
                                         "PlaceZone=Africa/Cairo\n");
        EXPECT_EQ(ReadPrayerPlace(), kept);
    }
    // A name of nothing else is no name.
    const test_support::ConfigDirectory directory;
    EXPECT_FALSE(WritePrayerPlace({Utf8(u8"\u202E\u2066\u2069"), {0, 0}, "UTC"}));
    directory.Put("control.ini",
                  "[ScreenSaver.VanCal]\nPlaceName=\u202E\nPlaceLatitude=0\nPlaceLongitude=0\n"
                  "PlaceZone=UTC\n");
    EXPECT_FALSE(ReadPrayerPlace());
}

TEST(PrayerPlace, ABadPlaceIsNotWritten) {
    const test_support::ConfigDirectory directory;
    EXPECT_FALSE(WritePrayerPlace({"", {0, 0}, "UTC"}));
    EXPECT_FALSE(WritePrayerPlace({"A\nB", {0, 0}, "UTC"}));
    EXPECT_FALSE(WritePrayerPlace({"A", {91, 0}, "UTC"}));
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "control.ini"));
}

}  // namespace
}  // namespace vancal
