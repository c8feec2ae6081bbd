// The settings store: defaults, the stored text of each setting, writes into new and existing
// files, hand-edited city numbers and the strings as loaded into their buffers.
#include "saver/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/resources.h"
#include "resources/saver/strings.h"
#include "saver/state.h"
#include "test_support/config_directory.h"

namespace vancal {
namespace {

namespace fs = std::filesystem;

const platform::ResourceTable SaverResources{SaverStringTable, SaverStringCount, nullptr, 0};

// Each test starts from a fresh store and a fresh, empty platform directory named by
// VANCAL_CONFIG_DIR, with the saver's strings loaded and the section name in a 40-byte
// buffer, as the screen-saver library hands it over.
class SettingsTest : public testing::Test {
  protected:
    void SetUp() override {
        saver.Reset();
        instance_ = platform::RegisterModule(&SaverResources);
        ASSERT_TRUE(instance_);
        LoadSaverStrings(instance_);
        ASSERT_EQ(platform::LoadString(instance_, IdsSaverSection, section_, sizeof section_), 18);
    }

    fs::path Path(const char* name = "control.ini") const { return config_.Path() / name; }
    void Put(const std::string& text) {
        std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
        out << text;
        ASSERT_TRUE(out.good());
    }
    std::string Text(const char* name = "control.ini") const {
        std::ifstream in(Path(name), std::ios::binary);
        if (!in) return "(no file)";
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test_support::ConfigDirectory config_;
    platform::HINSTANCE instance_;
    char section_[SaverSectionSize] = {};
};

TEST_F(SettingsTest, MissingFileSectionOrKeysGiveTheDefaultsAndCityTwo) {
    struct Case {
        const char* name;
        const char* file;  // null: no file at all
    };
    const Case cases[] = {
        {"no file", nullptr},
        {"empty file", ""},
        {"only other sections",
         "[ScreenSaver]\nPassword=x\n[ScreenSaver.Other]\nSpeed=9\n"
         "COUNTRY=4\nPWProtected=1\n"},
        {"the section without keys", "[ScreenSaver.VanCal]\n; nothing set yet\n"},
        {"keys spelled otherwise",
         "[ScreenSaver.VanCal]\nPause  at bottom=0\nPauseAtBottom=0\n"
         "Country_=4\nPW Protected=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code error;
        fs::remove(Path(), error);
        if (c.file != nullptr) Put(c.file);
        saver.store.settings = {};
        saver.store.cityIndex = 0;
        ReadSettings(section_);
        SelectActiveCity();
        const SaverSettings& s = saver.store.settings;
        EXPECT_EQ(s.Speed, 50);
        EXPECT_EQ(s.xPosition, -110);
        EXPECT_EQ(s.yPosition, 0);
        EXPECT_EQ(s.xVelocity, 5);
        EXPECT_EQ(s.COUNTRY, 2);
        EXPECT_EQ(s.Sound, 1);
        EXPECT_EQ(s.PauseAtBottom, 1);
        EXPECT_EQ(s.PWProtected, 0);
        EXPECT_EQ(saver.store.cityIndex, 2);
        EXPECT_EQ(&ActiveCity(), &CityTable[2]);
        EXPECT_EQ(Text(), c.file != nullptr ? c.file : "(no file)") << "a read changes nothing";
    }
}

// Written into an empty file, the settings make one section with the keys in their order,
// each value the unsigned text of its 16-bit word; read back, they are the same settings.
TEST_F(SettingsTest, FirstWriteMakesTheSectionInKeyOrderAndReadsBack) {
    struct Case {
        SaverSettings settings;
        const char* file;
    };
    const Case cases[] = {
        {DefaultSettings,
         "[ScreenSaver.VanCal]\nSpeed=50\nxPosition=65426\nyPosition=0\nxVelocity=5\n"
         "COUNTRY=2\nSound=1\nPause at bottom=1\nPWProtected=0\n"},
        {{65535, -1, -32768, 32767, 4, 0, 0, 1},
         "[ScreenSaver.VanCal]\nSpeed=65535\nxPosition=65535\nyPosition=32768\n"
         "xVelocity=32767\nCOUNTRY=4\nSound=0\nPause at bottom=0\nPWProtected=1\n"},
        {{1, 110, 1000, -5, 0, 65535, 2, 65535},
         "[ScreenSaver.VanCal]\nSpeed=1\nxPosition=110\nyPosition=1000\nxVelocity=65531\n"
         "COUNTRY=0\nSound=65535\nPause at bottom=2\nPWProtected=65535\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::error_code error;
        fs::remove(Path(), error);
        saver.store.settings = c.settings;
        EXPECT_TRUE(WriteSettings(section_));
        EXPECT_EQ(Text(), c.file);
        saver.store.settings = {};
        ReadSettings(section_);
        EXPECT_EQ(saver.store.settings, c.settings);
    }
}

TEST_F(SettingsTest, OneSettingIsStoredAsUnsignedDecimal) {
    struct Case {
        std::uint16_t value;
        const char* text;
    };
    constexpr Case cases[] = {
        {0, "0"}, {5, "5"}, {50, "50"}, {32767, "32767"}, {0xFF92, "65426"}, {65535, "65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::error_code error;
        fs::remove(Path(), error);
        ASSERT_TRUE(WriteSetting(section_, "xPosition", c.value));
        EXPECT_EQ(Text(), std::string("[ScreenSaver.VanCal]\nxPosition=") + c.text + "\n");
    }
}

// A key that is there already keeps its place; every other key, section, comment and blank
// line stays as it was, including keys of the same name in other sections.
TEST_F(SettingsTest, WriteReplacesAnExistingValueInPlace) {
    const std::string before =
        "; settings of the screen savers\n"
        "[ScreenSaver]\nPassword=$argon2id$v=19$x\n\n"
        "[ScreenSaver.VanCal]\nSpeed=50\nxPosition=65426\nCOUNTRY=2\nPWProtected=0\n\n"
        "[ScreenSaver.Other]\nCOUNTRY=2\nSpeed=50\n";
    struct Case {
        const char* key;
        std::uint16_t value;
        std::string after;
    };
    const Case cases[] = {
        {"COUNTRY", 4,
         "; settings of the screen savers\n"
         "[ScreenSaver]\nPassword=$argon2id$v=19$x\n\n"
         "[ScreenSaver.VanCal]\nSpeed=50\nxPosition=65426\nCOUNTRY=4\nPWProtected=0\n\n"
         "[ScreenSaver.Other]\nCOUNTRY=2\nSpeed=50\n"},
        {"Speed", 65535,
         "; settings of the screen savers\n"
         "[ScreenSaver]\nPassword=$argon2id$v=19$x\n\n"
         "[ScreenSaver.VanCal]\nSpeed=65535\nxPosition=65426\nCOUNTRY=2\nPWProtected=0\n\n"
         "[ScreenSaver.Other]\nCOUNTRY=2\nSpeed=50\n"},
        // A key the section lacks goes after its last key.
        {"Sound", 0,
         "; settings of the screen savers\n"
         "[ScreenSaver]\nPassword=$argon2id$v=19$x\n\n"
         "[ScreenSaver.VanCal]\nSpeed=50\nxPosition=65426\nCOUNTRY=2\nPWProtected=0\n"
         "Sound=0\n\n"
         "[ScreenSaver.Other]\nCOUNTRY=2\nSpeed=50\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Put(before);
        EXPECT_TRUE(WriteSetting(section_, c.key, c.value));
        EXPECT_EQ(Text(), c.after);
    }

    // All eight over the file: the section's four keys change in place, the other four
    // follow them in key order, and the rest of the file is untouched.
    Put(before);
    saver.store.settings = {60, -1, 2, 3, 1, 0, 0, 1};
    EXPECT_TRUE(WriteSettings(section_));
    EXPECT_EQ(Text(),
              "; settings of the screen savers\n"
              "[ScreenSaver]\nPassword=$argon2id$v=19$x\n\n"
              "[ScreenSaver.VanCal]\nSpeed=60\nxPosition=65535\nCOUNTRY=1\nPWProtected=1\n"
              "yPosition=2\nxVelocity=3\nSound=0\nPause at bottom=0\n\n"
              "[ScreenSaver.Other]\nCOUNTRY=2\nSpeed=50\n");
}

TEST_F(SettingsTest, AFailedWriteIsReported) {
    const std::string before = "[ScreenSaver.VanCal]\nSpeed=50\n";
    Put(before);
    fs::permissions(Path(), fs::perms::owner_read);
    EXPECT_FALSE(WriteSetting(section_, "Speed", 60));
    saver.store.settings = DefaultSettings;
    EXPECT_FALSE(WriteSettings(section_));
    EXPECT_EQ(Text(), before);
}

// The file's name and the password flag's key are the strings the program carries, not
// names of the store's own.
TEST_F(SettingsTest, FileAndPasswordFlagAreNamedByTheStrings) {
    constexpr platform::StringResource Renamed[] = {{IdsPwProtectedKey, "Locked"},
                                                    {IdsProfileFile, "other.ini"}};
    const platform::ResourceTable table{Renamed, 2, nullptr, 0};
    LoadSaverStrings(platform::RegisterModule(&table));
    saver.store.settings = DefaultSettings;
    saver.store.settings.PWProtected = 1;
    ASSERT_TRUE(WriteSettings(section_));
    EXPECT_FALSE(fs::exists(Path()));
    EXPECT_EQ(Text("other.ini"),
              "[ScreenSaver.VanCal]\nSpeed=50\nxPosition=65426\nyPosition=0\nxVelocity=5\n"
              "COUNTRY=2\nSound=1\nPause at bottom=1\nLocked=1\n");
    saver.store.settings = {};
    ReadSettings(section_);
    EXPECT_EQ(saver.store.settings.PWProtected, 1);
}

// A city number that names no row, as a hand-edited file may hold, selects the default row.
TEST_F(SettingsTest, CountryOutsideTheTableSelectsTheDefaultCity) {
    struct Case {
        const char* text;
        std::uint16_t country;
        std::uint16_t cityIndex;
    };
    constexpr Case cases[] = {
        {"0", 0, 0},     {"1", 1, 1},         {"3", 3, 3},         {"4", 4, 4},
        {"5", 5, 2},     {"7", 7, 2},         {"65535", 65535, 2}, {"-1", 65535, 2},
        {"256", 256, 2}, {"32768", 32768, 2}, {"x", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Put(std::string("[ScreenSaver.VanCal]\nCOUNTRY=") + c.text + "\n");
        saver.store.cityIndex = 0;
        ReadSettings(section_);
        SelectActiveCity();
        EXPECT_EQ(saver.store.settings.COUNTRY, c.country);
        EXPECT_EQ(saver.store.cityIndex, c.cityIndex);
        EXPECT_EQ(&ActiveCity(), &CityTable[c.cityIndex]);
    }
}

// One loaded string: its buffer in the store and the size the buffer must have.
struct LoadedString {
    int id;
    const char* buffer;
    std::size_t bufferSize;
    std::size_t expectedSize;
};

std::vector<LoadedString> LoadedStrings() {
    const SaverStrings& s = saver.store.strings;
    return {
        {1000, s.pwProtectedKey, sizeof s.pwProtectedKey, 22},
        {1001, s.profileFile, sizeof s.profileFile, 13},
        {1002, s.passwordSection, sizeof s.passwordSection, 22},
        {1003, s.passwordKey, sizeof s.passwordKey, 16},
        {1004, s.passwordsDiffer, sizeof s.passwordsDiffer, 255},
        {1005, s.passwordCaption, sizeof s.passwordCaption, 30},
        {1006, s.wrongOldPassword, sizeof s.wrongOldPassword, 255},
        {1008, s.noHelpMemory, sizeof s.noHelpMemory, 255},
        {1009, s.helpFile, sizeof s.helpFile, 13},
    };
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    lines.push_back(text);
    return lines;
}

TEST_F(SettingsTest, StringsAreLoadedWholeIntoTheirBuffers) {
    struct Case {
        int id;
        std::size_t bytes;
        const char* ascii;  // null for the Arabic texts
    };
    constexpr Case cases[] = {
        {1000, 11, "PWProtected"},
        {1001, 11, "control.ini"},
        {1002, 11, "ScreenSaver"},
        {1003, 8, "Password"},
        {1004, 92, nullptr},
        {1005, 16, nullptr},
        {1006, 79, nullptr},
        {1008, 113,
         "Not enough memory to start Help.\n\nQuit one or more applications to increase "
         "available memory, and then try again."},
        {1009, 11, "control.hlp"},
    };
    const std::vector<LoadedString> loaded = LoadedStrings();
    ASSERT_EQ(loaded.size(), std::size(cases));
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const LoadedString& string = loaded[i];
        const Case& c = cases[i];
        SCOPED_TRACE(string.id);
        ASSERT_EQ(string.id, c.id);
        EXPECT_EQ(string.bufferSize, string.expectedSize);
        EXPECT_EQ(std::strlen(string.buffer), c.bytes);
        if (c.ascii != nullptr) {
            EXPECT_STREQ(string.buffer, c.ascii);
        }
        for (int k = 0; k < SaverStringCount; ++k) {
            if (SaverStringTable[k].id == c.id) {
                EXPECT_STREQ(string.buffer, SaverStringTable[k].text);
            }
        }
    }

    const SaverStrings& s = saver.store.strings;
    // 1004: three lines, the first ending in a blank before its line break.
    const std::vector<std::string_view> differ = Lines(s.passwordsDiffer);
    ASSERT_EQ(differ.size(), 3u);
    EXPECT_EQ(differ[0].back(), ' ');
    EXPECT_NE(differ[0][differ[0].size() - 2], ' ');
    // 1006: two tabs open it, a blank line follows the first, and the third line's first word
    // is followed by two blanks.
    const std::vector<std::string_view> wrong = Lines(s.wrongOldPassword);
    ASSERT_EQ(wrong.size(), 3u);
    EXPECT_EQ(wrong[0].substr(0, 2), "\t\t");
    EXPECT_NE(wrong[0][2], '\t');
    EXPECT_EQ(wrong[1], "");
    const std::size_t firstBlank = wrong[2].find(' ');
    ASSERT_NE(firstBlank, std::string_view::npos);
    EXPECT_EQ(wrong[2].substr(firstBlank, 2), "  ");
    EXPECT_NE(wrong[2][firstBlank + 2], ' ');
    EXPECT_EQ(wrong[2].find("  ", firstBlank + 2), std::string_view::npos) << "only once";
    // 1005 is one line.
    EXPECT_EQ(Lines(s.passwordCaption).size(), 1u);
}

TEST_F(SettingsTest, TextsLongerThanTheirBuffersAreCut) {
    const std::string longText(300, 'x');
    std::vector<platform::StringResource> strings;
    for (int id = 1000; id <= 1009; ++id)
        strings.push_back({id, longText.c_str()});
    const platform::ResourceTable table{strings.data(), static_cast<int>(strings.size()), nullptr,
                                        0};
    LoadSaverStrings(platform::RegisterModule(&table));
    for (const LoadedString& string : LoadedStrings()) {
        SCOPED_TRACE(string.id);
        EXPECT_EQ(std::strlen(string.buffer), string.expectedSize - 1);
    }
}

TEST_F(SettingsTest, StringsThatCannotBeLoadedLeaveEmptyBuffers) {
    const platform::ResourceTable empty{nullptr, 0, nullptr, 0};
    LoadSaverStrings(platform::RegisterModule(&empty));
    for (const LoadedString& string : LoadedStrings()) {
        SCOPED_TRACE(string.id);
        EXPECT_STREQ(string.buffer, "");
    }
    // With no file name, the settings are the defaults.
    Put("[ScreenSaver.VanCal]\nSpeed=7\n");
    ReadSettings(section_);
    EXPECT_EQ(saver.store.settings, DefaultSettings);
}

}  // namespace
}  // namespace vancal
