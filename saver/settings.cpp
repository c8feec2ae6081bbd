// The saver's settings store: reading and writing the eight settings in the profile file,
// loading the strings that name it, and choosing the active city.
#include "saver/settings.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/base/profile.h"
#include "platform/base/strings.h"
#include "saver/state.h"
#include "settings/hijri_adjust.h"
#include "settings/stored_site.h"

namespace vancal {

namespace {

template <int N>
void Load(platform::HINSTANCE instance, int id, char (&buffer)[N]) {
    platform::LoadString(instance, static_cast<platform::UINT>(id), buffer, N);
}

// A setting of the saver's section as its 16-bit word; a signed setting takes the word as
// signed, so the stored "65426" reads back as -110.
std::uint16_t ReadWord(const char* section, const char* key, int defaultValue) {
    return platform::GetPrivateProfileInt(section, key, defaultValue,
                                          saver.store.strings.profileFile);
}

}  // namespace

void LoadSaverStrings(platform::HINSTANCE instance) {
    SaverStrings& strings = saver.store.strings;
    Load(instance, IdsPwProtectedKey, strings.pwProtectedKey);
    Load(instance, IdsProfileFile, strings.profileFile);
    Load(instance, IdsPasswordSection, strings.passwordSection);
    Load(instance, IdsPasswordKey, strings.passwordKey);
    Load(instance, IdsPasswordsDiffer, strings.passwordsDiffer);
    Load(instance, IdsPasswordCaption, strings.passwordCaption);
    Load(instance, IdsWrongOldPassword, strings.wrongOldPassword);
    Load(instance, IdsHelpFile, strings.helpFile);
    Load(instance, IdsNoHelpMemory, strings.noHelpMemory);
}

void ReadSettings(const char* section) {
    constexpr SaverSettings d = DefaultSettings;
    SaverSettings& s = saver.store.settings;
    s.Speed = ReadWord(section, "Speed", d.Speed);
    s.xPosition = static_cast<std::int16_t>(ReadWord(section, "xPosition", d.xPosition));
    s.yPosition = static_cast<std::int16_t>(ReadWord(section, "yPosition", d.yPosition));
    s.xVelocity = static_cast<std::int16_t>(ReadWord(section, "xVelocity", d.xVelocity));
    s.COUNTRY = ReadWord(section, "COUNTRY", d.COUNTRY);
    s.Sound = ReadWord(section, "Sound", d.Sound);
    s.PauseAtBottom = ReadWord(section, "Pause at bottom", d.PauseAtBottom);
    s.PWProtected = ReadWord(section, saver.store.strings.pwProtectedKey, d.PWProtected);
    saver.store.hijriAdjust = ReadHijriAdjust(section, saver.store.strings.profileFile);
    saver.store.place = ReadPrayerPlace(section, saver.store.strings.profileFile);
    saver.store.adjustMinutes = ReadPrayerAdjustments(saver.store.strings.profileFile);
}

bool WriteSetting(const char* section, const char* key, std::uint16_t value) {
    char text[40];
    platform::wsprintf(text, "%u", static_cast<unsigned>(value));
    return platform::WritePrivateProfileString(section, key, text, saver.store.strings.profileFile);
}

void AddSettingEntries(std::vector<platform::ProfileEntry>& entries) {
    const SaverSettings& s = saver.store.settings;
    const auto add = [&entries](const char* key, auto value) {
        entries.push_back({key, std::to_string(static_cast<std::uint16_t>(value))});
    };
    add("Speed", s.Speed);
    add("xPosition", s.xPosition);
    add("yPosition", s.yPosition);
    add("xVelocity", s.xVelocity);
    add("COUNTRY", s.COUNTRY);
    add("Sound", s.Sound);
    add("Pause at bottom", s.PauseAtBottom);
    add(saver.store.strings.pwProtectedKey, s.PWProtected);
}

bool WriteSettings(const char* section) {
    std::vector<platform::ProfileEntry> entries;
    AddSettingEntries(entries);
    return platform::WritePrivateProfileKeys(section, entries, saver.store.strings.profileFile);
}

void SelectActiveCity() {
    StoredSite stored = SiteOfCountry(saver.store.settings.COUNTRY, saver.store.place,
                                      saver.store.hijriAdjust, saver.store.adjustMinutes);
    saver.store.cityIndex = static_cast<std::uint16_t>(stored.site.city);
    saver.store.site = std::move(stored.site);
    ++saver.store.siteChoice;
    if (stored.problem != nullptr)
        std::fprintf(stderr, "vancal: %s; showing Riyadh's prayer times\n", stored.problem);
}

bool PlaceIsActive() {
    return saver.store.site.place.has_value();
}

const City& ActiveCity() {
    // SelectActiveCity is the only writer of the index, and it keeps it a row of the table.
    return CityTable[saver.store.cityIndex];
}

}  // namespace vancal
