// The saver's settings store: the eight settings kept in the profile file, the strings that
// name the file, its keys and the password messages, and the active city they select.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/profile.h"
#include "platform/base/resources.h"
#include "prayer/prayer_times.h"
#include "resources/saver/strings.h"
#include "settings/prayer_adjustments.h"
#include "settings/prayer_place.h"
#include "settings/stored_site.h"
#include "site/site.h"

namespace vancal {

// The eight stored settings, named by their profile keys, in the order they are read and
// written. Each is stored as the decimal text of its 16-bit pattern read as unsigned, so a
// signed setting of -110 is stored as "65426".
struct SaverSettings {
    std::uint16_t Speed;          // the animation timer's period, in milliseconds
    std::int16_t xPosition;       // read and carried
    std::int16_t yPosition;       // read and carried
    std::int16_t xVelocity;       // read, carried and written back
    std::uint16_t COUNTRY;        // the row of the city table, 0 to 4, or 5 for the place
    std::uint16_t Sound;          // flag, read, carried and written back
    std::uint16_t PauseAtBottom;  // flag under the key "Pause at bottom"
    std::uint16_t PWProtected;    // flag: not 0 makes the library ask for the password

    friend bool operator==(const SaverSettings&, const SaverSettings&) = default;
};

// What a key that is missing from the profile file reads as.
inline constexpr SaverSettings DefaultSettings = {
    .Speed = 50,
    .xPosition = -110,
    .yPosition = 0,
    .xVelocity = 5,
    .COUNTRY = DefaultCountry,
    .Sound = 1,
    .PauseAtBottom = 1,
    .PWProtected = 0,
};

// The saver's strings as loaded, each in a buffer of its table size; a string that cannot be
// loaded leaves its buffer empty. The section name (string 1007) is not among them: the
// screen-saver library loads it and hands it to the calls below.
struct SaverStrings {
    char pwProtectedKey[PwProtectedKeySize];      // 1000
    char profileFile[ProfileFileSize];            // 1001
    char passwordSection[PasswordSectionSize];    // 1002
    char passwordKey[PasswordKeySize];            // 1003
    char passwordsDiffer[PasswordsDifferSize];    // 1004
    char passwordCaption[PasswordCaptionSize];    // 1005
    char wrongOldPassword[WrongOldPasswordSize];  // 1006
    char helpFile[HelpFileSize];                  // 1009
    char noHelpMemory[NoHelpMemorySize];          // 1008
};

// The store's state, for the whole run: the saver window and the configuration dialog read
// and fill it. It is part of the program's one state object (saver/state.h).
struct SettingsState {
    SaverSettings settings;
    SaverStrings strings;
    std::uint16_t cityIndex;  // the active row of CityTable; 0 until SelectActiveCity runs
    // The moon-sighting adjustment, -2 to 2: read with the settings but never written, as
    // the configuration dialog has no control for it.
    std::int16_t hijriAdjust;
    // The place beyond the five cities, as read with the settings: kept while COUNTRY names a
    // city, so that the configuration dialog can offer it again.
    std::optional<PrayerPlace> place;
    // The minutes added to each prayer time, read with the settings from the companion's
    // section, where its settings dialog keeps them.
    PrayerAdjustments adjustMinutes;
    // The active site, the city of cityIndex or the place, with its zone and adjustments.
    Site site;
    // Counts the choices of the site, so that what was worked out for one is not taken for
    // another's.
    std::uint32_t siteChoice;
};

// Loads strings 1000 to 1006, 1009 and 1008, in that order, from the program's string table.
void LoadSaverStrings(platform::HINSTANCE instance);

// Reads the eight settings from `section` of the profile file named by string 1001, each key
// in order, and then the moon-sighting adjustment, the place and the minutes added to the
// prayer times; a key, section or file that is
// missing gives the key's default. The profile file's name comes from LoadSaverStrings, which runs
// first.
void ReadSettings(const char* section);

// Stores `value` as its unsigned decimal text under `key` in `section` of the profile file,
// creating the file, section or key as needed. Returns whether the file was written.
bool WriteSetting(const char* section, const char* key, std::uint16_t value);

// Adds the eight settings' keys with their unsigned decimal texts to `entries`, in the order
// of the table, for a write together with other keys of the section.
void AddSettingEntries(std::vector<platform::ProfileEntry>& entries);

// Writes the eight settings into `section` in one write of the profile file: all of them, or,
// when it fails, none. The profile layer's ProfileWriteError says why it failed.
bool WriteSettings(const char* section);

// Makes COUNTRY the active city, or with COUNTRY 5 the stored place, each with the added
// minutes. A COUNTRY that names no
// row of the city table, as a file edited by hand may hold, selects the default row instead;
// so does COUNTRY 5 without a place that reads whole, and the saver says so on its error
// output.
void SelectActiveCity();
// Whether the prayer times and the city panel are the stored place's.
bool PlaceIsActive();

// The row of the city table that the city index selects.
const City& ActiveCity();

}  // namespace vancal
