// The companion's settings, in a section of its own of the shared settings file, and the
// site it reads from the saver's section.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "desk/hour_clock.h"
#include "desk/reminder_schedule.h"
#include "settings/prayer_adjustments.h"
#include "settings/settings_names.h"

namespace desk {

inline constexpr const char* DeskSectionName = vancal::DeskSectionName;

inline constexpr int PrayerCount = 6;
inline constexpr int SunriseIndex = 1;

// What the companion does at one of the six times of the day.
enum class SoundChoice : int { None, Chime, Adhan, File };

struct PrayerSettings {
    bool remind = true;     // a notification at the time (sunrise's is off by default)
    int minutesBefore = 0;  // 0 to MaxMinutesBefore: an early reminder this long before it
    SoundChoice sound = SoundChoice::None;
    std::string soundFile;  // UTF-8, the user's own file, for SoundChoice::File
    int adjustMinutes = 0;  // -MaxAdjustMinutes to MaxAdjustMinutes added to its time

    friend bool operator==(const PrayerSettings&, const PrayerSettings&) = default;
};

// Reminders at the five prayers, none at sunrise; no sound.
inline std::array<PrayerSettings, PrayerCount> DefaultPrayerSettings() {
    std::array<PrayerSettings, PrayerCount> prayers{};
    prayers[SunriseIndex].remind = false;
    return prayers;
}

struct DeskSettings {
    bool reminders = true;  // all reminders on or off, as the tray's menu sets it
    // Fajr, sunrise, Dhuhr, Asr, Maghrib, Isha, as world::TimeIndex orders them.
    std::array<PrayerSettings, PrayerCount> prayers = DefaultPrayerSettings();
    std::string adhanFile;         // UTF-8; empty while none is chosen, and the chime stands in
    std::string fajrAdhanFile;     // Fajr's own adhan; empty: adhanFile
    int volume = 80;               // 0 to 100
    int snoozeMinutes = 5;         // 1 to 60
    int silenceMinutes = 0;        // quiet this long after a prayer's time; 0: never
    int fridayMinutesBefore = 30;  // the early reminder of Friday's prayer, in Dhuhr's stead
    int imsakMinutes = 10;         // Ramadan's Imsak, this long before Fajr
    bool suhoorReminder = false;   // a reminder in Ramadan before Imsak
    int suhoorMinutesBefore = 30;  // how long before Imsak
    // How the tooltip and the reminders write times; unset in the file, the locale's clock.
    HourClock hourClock = HourClock::TwentyFour;

    friend bool operator==(const DeskSettings&, const DeskSettings&) = default;
};

// The ranges the settings are kept in; a value outside reads as the default above.
inline constexpr int MaxVolume = 100;
inline constexpr int MinSnoozeMinutes = 1;
inline constexpr int MaxSnoozeMinutes = 60;
inline constexpr int MaxSilenceMinutes = 60;
inline constexpr int MaxImsakMinutes = 60;
using vancal::MaxAdjustMinutes;

// Whether `path` may be stored as a sound of one's own: an absolute path, UTF-8 without
// control characters or blanks at its end (which the file would not keep), naming a regular
// file that can be read, not a folder or a device. It is handed to the sound library as a
// file name, never to a shell.
bool UsableSoundFile(std::string_view path);

// Keys that are missing or hold no valid value read as the defaults above, the clock as
// LocaleHourClock() gives it. A file from before each prayer had keys of its own gives the
// five prayers its one lead and its one sound (the chime), and sunrise none. A sound file that
// UsableSoundFile refuses reads as none chosen.
DeskSettings ReadDeskSettings();
// Stores them all in one write of the file, or, when it fails, none.
bool WriteDeskSettings(const DeskSettings& settings);

// The saver's city (COUNTRY) or stored place, and its moon-sighting adjustment; a place that
// cannot be read, or whose zone the system lacks, stands as Riyadh, as the card takes it.
Site ReadSite();

}  // namespace desk
