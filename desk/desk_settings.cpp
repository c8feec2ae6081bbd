// The companion's settings.
#include "desk/desk_settings.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/base/profile.h"
#include "settings/settings_names.h"
#include "settings/stored_site.h"

namespace desk {
namespace {

constexpr const char* RemindersKey = "Reminders";
constexpr const char* MinutesBeforeKey = "MinutesBefore";
constexpr const char* SoundKey = "Sound";
constexpr const char* HourClockKey = "HourClock";  // 12 or 24
constexpr int Missing = -1;

int ReadValue(const char* key) {
    return static_cast<std::int16_t>(
        platform::GetPrivateProfileInt(DeskSectionName, key, Missing, vancal::SettingsFileName));
}

bool ReadFlag(const char* key, bool defaultValue) {
    const int value = ReadValue(key);
    return value == 0 || value == 1 ? value == 1 : defaultValue;
}

bool Write(const char* key, int value) {
    return platform::WritePrivateProfileString(DeskSectionName, key, std::to_string(value).c_str(),
                                               vancal::SettingsFileName);
}

}  // namespace

DeskSettings ReadDeskSettings() {
    DeskSettings settings;
    settings.reminders = ReadFlag(RemindersKey, settings.reminders);
    // One lead and one sound for all five prayers, as the file keeps them.
    const bool sound = ReadFlag(SoundKey, false);
    const int minutes = ReadValue(MinutesBeforeKey);
    for (int prayer = 0; prayer < PrayerCount; ++prayer) {
        if (prayer == SunriseIndex) continue;
        PrayerSettings& each = settings.prayers[static_cast<std::size_t>(prayer)];
        if (minutes >= 0 && minutes <= MaxMinutesBefore) each.minutesBefore = minutes;
        if (sound) each.sound = SoundChoice::Chime;
    }
    const int hours = ReadValue(HourClockKey);
    settings.hourClock = hours == 12   ? HourClock::Twelve
                         : hours == 24 ? HourClock::TwentyFour
                                       : LocaleHourClock();
    return settings;
}

bool WriteDeskSettings(const DeskSettings& settings) {
    return Write(RemindersKey, settings.reminders ? 1 : 0) &&
           Write(MinutesBeforeKey, settings.prayers[0].minutesBefore) &&
           Write(SoundKey, settings.prayers[0].sound == SoundChoice::None ? 0 : 1) &&
           Write(HourClockKey, settings.hourClock == HourClock::Twelve ? 12 : 24);
}

Site ReadSite() {
    vancal::StoredSite stored = vancal::ReadStoredSite();
    // As the card does: Riyadh's times, and a word on why.
    if (stored.problem != nullptr) {
        std::fprintf(stderr, "vancal-desk: %s; reminding of Riyadh's prayer times\n",
                     stored.problem);
    }
    return std::move(stored.site);
}

}  // namespace desk
