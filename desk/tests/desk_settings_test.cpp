// The companion's settings in the shared file, and its autostart entry.
#include "desk/desk_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "desk/autostart.h"
#include "test_support/config_directory.h"

namespace desk {
namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Settings as a file from before the per-prayer keys keeps them: one lead and one sound for
// the five prayers.
DeskSettings Settings(bool reminders, int minutesBefore, bool sound, HourClock clock) {
    DeskSettings settings;
    settings.reminders = reminders;
    for (int prayer = 0; prayer < PrayerCount; ++prayer) {
        if (prayer == SunriseIndex) continue;
        settings.prayers[static_cast<std::size_t>(prayer)].minutesBefore = minutesBefore;
        settings.prayers[static_cast<std::size_t>(prayer)].sound =
            sound ? SoundChoice::Chime : SoundChoice::None;
    }
    settings.hourClock = clock;
    return settings;
}

TEST(DeskSettings, ReadsItsSectionAndTakesDefaultsForWhatIsNotValid) {
    constexpr HourClock Twelve = HourClock::Twelve, TwentyFour = HourClock::TwentyFour;
    const struct {
        const char* name;
        const char* file;
        DeskSettings expected;
    } rows[] = {
        // The C locale keeps the 24-hour clock; a file from before names no clock.
        {"no file", nullptr, Settings(true, 0, false, TwentyFour)},
        {"set", "[VanCal.Desk]\nReminders=0\nMinutesBefore=15\nSound=1\nHourClock=12\n",
         Settings(false, 15, true, Twelve)},
        {"the longest lead", "[VanCal.Desk]\nMinutesBefore=120\n",
         Settings(true, 120, false, TwentyFour)},
        {"out of range", "[VanCal.Desk]\nReminders=2\nMinutesBefore=121\nSound=-1\nHourClock=13\n",
         Settings(true, 0, false, TwentyFour)},
        {"not numbers", "[VanCal.Desk]\nReminders=yes\nMinutesBefore=ten\nHourClock=am\n",
         Settings(true, 0, false, TwentyFour)},
        {"another section's keys", "[ScreenSaver.VanCal]\nSound=1\nReminders=0\nHourClock=12\n",
         Settings(true, 0, false, TwentyFour)},
    };
    const test_support::SavedVariable locale("LC_ALL");
    ::setenv("LC_ALL", "C", 1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const test_support::ConfigDirectory config;
        if (row.file != nullptr) config.Put("control.ini", row.file);
        EXPECT_EQ(ReadDeskSettings(), row.expected);
    }
}

TEST(DeskSettings, EachPrayersOwnKeysStandOverTheOldOnes) {
    const test_support::ConfigDirectory config;
    const std::filesystem::path adhan = config.Path() / "أذان.ogg";
    config.Put("أذان.ogg", "not really a sound");
    const std::string adhanFile = adhan.string();
    config.Put("control.ini",
               "[VanCal.Desk]\nMinutesBefore=15\nSound=1\n"
               "FajrRemind=0\nFajrMinutesBefore=40\nFajrSound=2\nFajrAdjust=-4\n"
               "SunriseRemind=1\nSunriseSound=3\nSunriseSoundFile=" +
                   adhanFile +
                   "\n"
                   "AsrMinutesBefore=121\nAsrSound=4\nAsrAdjust=31\n"
                   "IshaSound=0\nIshaSoundFile=relative.ogg\nIshaAdjust=30\n"
                   "AdhanFile=" +
                   adhanFile +
                   "\nFajrAdhanFile=/dev/null\nVolume=35\nSnoozeMinutes=10\n"
                   "SilenceMinutes=20\nFridayMinutesBefore=45\nImsakMinutes=15\n"
                   "SuhoorReminder=1\nSuhoorMinutesBefore=60\n");
    const DeskSettings read = ReadDeskSettings();
    DeskSettings expected = Settings(true, 15, true, read.hourClock);
    expected.prayers[0] = {false, 40, SoundChoice::Adhan, "", -4};
    expected.prayers[1] = {true, 0, SoundChoice::File, adhanFile, 0};
    // Out of range: the old keys' lead and sound.
    expected.prayers[3] = {true, 15, SoundChoice::Chime, "", 0};
    // A relative path is no sound file; a device neither.
    expected.prayers[5] = {true, 15, SoundChoice::None, "", 30};
    expected.adhanFile = adhanFile;
    expected.volume = 35;
    expected.snoozeMinutes = 10;
    expected.silenceMinutes = 20;
    expected.fridayMinutesBefore = 45;
    expected.imsakMinutes = 15;
    expected.suhoorReminder = true;
    expected.suhoorMinutesBefore = 60;
    EXPECT_EQ(read, expected);
}

TEST(DeskSettings, TheGlobalNumbersKeepTheirRanges) {
    const struct {
        const char* line;
        int DeskSettings::*field;
        int expected;
    } rows[] = {
        {"Volume=0", &DeskSettings::volume, 0},
        {"Volume=100", &DeskSettings::volume, 100},
        {"Volume=101", &DeskSettings::volume, 80},
        {"Volume=-1", &DeskSettings::volume, 80},
        {"Volume=loud", &DeskSettings::volume, 80},
        {"SnoozeMinutes=0", &DeskSettings::snoozeMinutes, 5},
        {"SnoozeMinutes=1", &DeskSettings::snoozeMinutes, 1},
        {"SnoozeMinutes=60", &DeskSettings::snoozeMinutes, 60},
        {"SnoozeMinutes=61", &DeskSettings::snoozeMinutes, 5},
        {"FridayMinutesBefore=121", &DeskSettings::fridayMinutesBefore, 30},
        {"FridayMinutesBefore=0", &DeskSettings::fridayMinutesBefore, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const test_support::ConfigDirectory config;
        config.Put("control.ini", std::string("[VanCal.Desk]\n") + row.line + "\n");
        EXPECT_EQ(ReadDeskSettings().*row.field, row.expected);
    }
}

TEST(DeskSettings, TakesASoundFileOnlyWhenItIsAnAbsolutePathToAFileThatCanBeRead) {
    const test_support::ConfigDirectory config;
    config.Put("adhan one.ogg", "sound");
    config.Put("ends in a blank.ogg ", "sound");
    const std::string folder = config.Path().string();
    const struct {
        std::string path;
        bool usable;
    } rows[] = {
        {folder + "/adhan one.ogg", true},
        {folder + "/missing.ogg", false},
        {folder, false},                            // a folder
        {"/dev/zero", false},                       // a device
        {"adhan one.ogg", false},                   // relative
        {folder + "/ends in a blank.ogg ", false},  // the file would not keep the blank
        {folder + "/adhan\none.ogg", false},        // a control character
        {folder + "/\xff.ogg", false},              // not UTF-8
        {"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(UsableSoundFile(row.path), row.usable);
    }
}

TEST(DeskSettings, WritesItsSectionAndKeepsTheSaversLines) {
    const test_support::ConfigDirectory config;
    const std::string saver = "[ScreenSaver.VanCal]\nSpeed=50\nCOUNTRY=4\nHijriAdjust=1\n";
    config.Put("control.ini", saver);
    config.Put("my adhan.ogg", "sound");
    DeskSettings every = Settings(false, 120, true, HourClock::Twelve);
    every.prayers[0] = {false, 7, SoundChoice::Adhan, "", -30};
    every.prayers[1] = {true, 3, SoundChoice::File, (config.Path() / "my adhan.ogg").string(), 30};
    every.prayers[4].adjustMinutes = 2;
    every.adhanFile = every.prayers[1].soundFile;
    every.fajrAdhanFile = every.adhanFile;
    every.volume = 0;
    every.snoozeMinutes = 60;
    every.silenceMinutes = 15;
    every.fridayMinutesBefore = 0;
    every.imsakMinutes = 20;
    every.suhoorReminder = true;
    every.suhoorMinutesBefore = 120;
    for (const DeskSettings& chosen : {Settings(false, 120, true, HourClock::Twelve), every,
                                       Settings(true, 0, false, HourClock::TwentyFour)}) {
        ASSERT_TRUE(WriteDeskSettings(chosen));
        EXPECT_EQ(ReadDeskSettings(), chosen);
    }
    const std::string after = Contents(config.Path() / "control.ini");
    EXPECT_EQ(after.substr(0, saver.size()), saver);
    ASSERT_TRUE(WriteDeskSettings(every));
    const Site site = ReadSite();
    EXPECT_EQ(site.city, 4);
    EXPECT_EQ(site.hijriAdjust, 1);
    // The site that every program reads takes the minutes the dialog stores.
    EXPECT_EQ(site.adjustMinutes, (vancal::PrayerAdjustments{-30, 30, 0, 0, 2, 0}));
}

TEST(DeskSettings, ReadsTheSaversPlaceAndTakesRiyadhForOneThatCannotBeRead) {
    const std::string place =
        "PlaceName=Cairo\nPlaceLatitude=30.0444\nPlaceLongitude=31.2357\n"
        "PlaceMethod=egyptian\nPlaceMadhab=hanafi\n";
    const struct {
        const char* name;
        std::string saver;
        bool placeRead;
    } rows[] = {
        {"a place", "COUNTRY=5\n" + place + "PlaceZone=Africa/Cairo\n", true},
        {"a city beside a stored place", "COUNTRY=1\n" + place + "PlaceZone=Africa/Cairo\n", false},
        {"a zone the system lacks", "COUNTRY=5\n" + place + "PlaceZone=Africa/Atlantis\n", false},
        {"no place keys", "COUNTRY=5\n", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const test_support::ConfigDirectory config;
        config.Put("control.ini", "[ScreenSaver.VanCal]\nHijriAdjust=-1\n" + row.saver);
        const Site site = ReadSite();
        EXPECT_EQ(site.hijriAdjust, -1);
        ASSERT_EQ(site.place.has_value(), row.placeRead);
        if (site.place) {
            EXPECT_EQ(site.place->method, world::Method::Egyptian);
            EXPECT_EQ(site.place->madhab, world::Madhab::Hanafi);
            ASSERT_TRUE(site.zone.has_value());
            EXPECT_EQ(site.zone->Name(), "Africa/Cairo");
        } else {
            EXPECT_EQ(site.city, row.saver.starts_with("COUNTRY=1") ? 1 : 2);
            ASSERT_TRUE(site.zone.has_value());
            EXPECT_EQ(site.zone->Name(), "Asia/Riyadh");
        }
    }
}

TEST(DeskSettings, AFileThatMayNotBeWrittenStaysAsItWas) {
    const test_support::ConfigDirectory config;
    const std::string before = "[VanCal.Desk]\nReminders=1\n";
    config.Put("control.ini", before);
    std::filesystem::permissions(config.Path() / "control.ini", std::filesystem::perms::owner_read);
    EXPECT_FALSE(WriteDeskSettings(Settings(false, 5, true, HourClock::Twelve)));
    EXPECT_EQ(Contents(config.Path() / "control.ini"), before);
}

TEST(Autostart, WritesAnEntryThatStartsThisProgramAndRemovesIt) {
    const test_support::ConfigDirectory folder;
    const test_support::SavedVariable xdg("XDG_CONFIG_HOME");
    ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    const std::filesystem::path entry = folder.Path() / "autostart" / "vancal-desk.desktop";
    ASSERT_EQ(AutostartEntryPath(), entry);
    EXPECT_FALSE(AutostartEnabled());

    std::string error;
    ASSERT_TRUE(SetAutostart(true, "/opt/my $apps/100%/vancal-desk", error)) << error;
    EXPECT_TRUE(AutostartEnabled());
    // Quoted for the Exec key, then escaped again as a string value: \\$ reads as \$.
    EXPECT_NE(Contents(entry).find("\nExec=\"/opt/my \\\\$apps/100%%/vancal-desk\"\n"),
              std::string::npos)
        << Contents(entry);
    // Once the program is gone (the package purged), the session skips the entry.
    EXPECT_NE(Contents(entry).find("\nTryExec=/opt/my $apps/100%/vancal-desk\n"), std::string::npos)
        << Contents(entry);
    EXPECT_EQ(Contents(entry).find("Hidden"), std::string::npos) << Contents(entry);
    ASSERT_TRUE(SetAutostart(false, "", error)) << error;
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_TRUE(SetAutostart(false, "", error)) << "removing what is not there is no failure";
}

TEST(Autostart, AnEntryTurnedOffByTheDesktopIsOff) {
    const test_support::ConfigDirectory folder;
    const test_support::SavedVariable xdg("XDG_CONFIG_HOME");
    ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    std::filesystem::create_directories(folder.Path() / "autostart");
    for (const char* off : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
        SCOPED_TRACE(off);
        folder.Put(
            "autostart/vancal-desk.desktop",
            std::string("[Desktop Entry]\nType=Application\nExec=vancal-desk\n") + off + "\n");
        EXPECT_FALSE(AutostartEnabled());
    }
}

TEST(Autostart, TakesHomeWhenTheConfigFolderIsNotAbsolute) {
    const test_support::SavedVariable xdg("XDG_CONFIG_HOME");
    const test_support::SavedVariable home("HOME");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(AutostartEntryPath(), "/home/someone/.config/autostart/vancal-desk.desktop");
    ::unsetenv("HOME");
    EXPECT_TRUE(AutostartEntryPath().empty());
    std::string error;
    EXPECT_FALSE(SetAutostart(true, "/usr/bin/vancal-desk", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace desk
