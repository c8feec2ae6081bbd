// The companion's settings.
#include "desk/desk_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/profile.h"
#include "settings/bounded_number.h"
#include "settings/plain_text.h"
#include "settings/prayer_keys.h"
#include "settings/stored_site.h"

namespace desk {
namespace {

// All reminders on or off, and the clock; the two keys a file from before each prayer had
// its own shares with today's.
constexpr const char* RemindersKey = "Reminders";
constexpr const char* HourClockKey = "HourClock";  // 12 or 24
// A file from before: one lead and one sound (0 or 1, the chime) for the five prayers.
constexpr const char* MinutesBeforeKey = "MinutesBefore";
constexpr const char* SoundKey = "Sound";
// Each prayer's own, after its name: FajrRemind, FajrMinutesBefore, FajrSound (a
// SoundChoice's number), FajrSoundFile; FajrAdjust is the site's (settings/).
constexpr const char* RemindSuffix = "Remind";
constexpr const char* MinutesBeforeSuffix = "MinutesBefore";
constexpr const char* SoundSuffix = "Sound";
constexpr const char* SoundFileSuffix = "SoundFile";
constexpr const char* AdhanFileKey = "AdhanFile";
constexpr const char* FajrAdhanFileKey = "FajrAdhanFile";
constexpr const char* VolumeKey = "Volume";
constexpr const char* SnoozeMinutesKey = "SnoozeMinutes";
constexpr const char* SilenceMinutesKey = "SilenceMinutes";
constexpr const char* FridayMinutesBeforeKey = "FridayMinutesBefore";
constexpr const char* ImsakMinutesKey = "ImsakMinutes";
constexpr const char* SuhoorReminderKey = "SuhoorReminder";
constexpr const char* SuhoorMinutesBeforeKey = "SuhoorMinutesBefore";

constexpr int LastSoundChoice = static_cast<int>(SoundChoice::File);
// A path longer than the system takes is none.
constexpr int MaxPathBytes = 4096;

std::optional<int> Number(const char* key, int low, int high) {
    return vancal::ReadBoundedNumber(DeskSectionName, key, low, high, vancal::SettingsFileName);
}
std::optional<int> Number(const std::string& key, int low, int high) {
    return Number(key.c_str(), low, high);
}

void ReadNumber(const char* key, int low, int high, int& value) {
    value = Number(key, low, high).value_or(value);
}

void ReadFlag(const char* key, bool& value) {
    if (const std::optional<int> read = Number(key, 0, 1)) value = *read == 1;
}

// A stored sound file, or "" when the key is missing or the path is not one to play.
std::string ReadSoundFile(const std::string& key) {
    std::vector<char> buffer(MaxPathBytes + 2);
    const int length = platform::GetPrivateProfileString(
        DeskSectionName, key.c_str(), "", buffer.data(), static_cast<int>(buffer.size()),
        vancal::SettingsFileName);
    std::string path(buffer.data(), static_cast<std::size_t>(length));
    return UsableSoundFile(path) ? path : std::string();
}

// A prayer's settings from a file from before, which the prayer's own keys override.
PrayerSettings OldPrayerSettings(int prayer) {
    PrayerSettings each = DefaultPrayerSettings()[static_cast<std::size_t>(prayer)];
    if (prayer == SunriseIndex) return each;
    if (const std::optional<int> minutes = Number(MinutesBeforeKey, 0, MaxMinutesBefore))
        each.minutesBefore = *minutes;
    if (Number(SoundKey, 0, 1).value_or(0) == 1) each.sound = SoundChoice::Chime;
    return each;
}

PrayerSettings ReadPrayer(int prayer, int adjustMinutes) {
    using vancal::PrayerKey;
    PrayerSettings each = OldPrayerSettings(prayer);
    if (const std::optional<int> remind = Number(PrayerKey(prayer, RemindSuffix), 0, 1))
        each.remind = *remind == 1;
    each.minutesBefore = Number(PrayerKey(prayer, MinutesBeforeSuffix), 0, MaxMinutesBefore)
                             .value_or(each.minutesBefore);
    if (const std::optional<int> sound = Number(PrayerKey(prayer, SoundSuffix), 0, LastSoundChoice))
        each.sound = static_cast<SoundChoice>(*sound);
    each.soundFile = ReadSoundFile(PrayerKey(prayer, SoundFileSuffix));
    each.adjustMinutes = adjustMinutes;
    return each;
}

}  // namespace

bool UsableSoundFile(std::string_view path) {
    if (path.empty() || path.front() != '/' || path.size() > MaxPathBytes) return false;
    if (path.back() == ' ' || !vancal::IsPlainUtf8(path)) return false;
    const std::string name(path);
    // Opened, not only looked at, so that a file the user may not read is refused too; a FIFO
    // would block an open that waits, and is refused by its type below.
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return false;
    struct stat status {};
    const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    ::close(descriptor);
    return regular;
}

DeskSettings ReadDeskSettings() {
    DeskSettings settings;
    ReadFlag(RemindersKey, settings.reminders);
    const vancal::PrayerAdjustments adjust = vancal::ReadPrayerAdjustments();
    for (int prayer = 0; prayer < PrayerCount; ++prayer) {
        settings.prayers[static_cast<std::size_t>(prayer)] =
            ReadPrayer(prayer, adjust[static_cast<std::size_t>(prayer)]);
    }
    settings.adhanFile = ReadSoundFile(AdhanFileKey);
    settings.fajrAdhanFile = ReadSoundFile(FajrAdhanFileKey);
    ReadNumber(VolumeKey, 0, MaxVolume, settings.volume);
    ReadNumber(SnoozeMinutesKey, MinSnoozeMinutes, MaxSnoozeMinutes, settings.snoozeMinutes);
    ReadNumber(SilenceMinutesKey, 0, MaxSilenceMinutes, settings.silenceMinutes);
    ReadNumber(FridayMinutesBeforeKey, 0, MaxMinutesBefore, settings.fridayMinutesBefore);
    ReadNumber(ImsakMinutesKey, 0, MaxImsakMinutes, settings.imsakMinutes);
    ReadFlag(SuhoorReminderKey, settings.suhoorReminder);
    ReadNumber(SuhoorMinutesBeforeKey, 0, MaxMinutesBefore, settings.suhoorMinutesBefore);
    const int hours = Number(HourClockKey, 12, 24).value_or(0);
    settings.hourClock = hours == 12   ? HourClock::Twelve
                         : hours == 24 ? HourClock::TwentyFour
                                       : LocaleHourClock();
    return settings;
}

bool WriteDeskSettings(const DeskSettings& settings) {
    using vancal::PrayerKey;
    std::vector<platform::ProfileEntry> entries;
    const auto add = [&entries](std::string key, int value) {
        entries.push_back({std::move(key), std::to_string(value)});
    };
    add(RemindersKey, settings.reminders ? 1 : 0);
    vancal::PrayerAdjustments adjust{};
    for (int prayer = 0; prayer < PrayerCount; ++prayer) {
        const PrayerSettings& each = settings.prayers[static_cast<std::size_t>(prayer)];
        add(PrayerKey(prayer, RemindSuffix), each.remind ? 1 : 0);
        add(PrayerKey(prayer, MinutesBeforeSuffix), each.minutesBefore);
        add(PrayerKey(prayer, SoundSuffix), static_cast<int>(each.sound));
        entries.push_back({PrayerKey(prayer, SoundFileSuffix), each.soundFile});
        adjust[static_cast<std::size_t>(prayer)] = static_cast<std::int16_t>(each.adjustMinutes);
    }
    vancal::AddAdjustmentEntries(adjust, entries);
    entries.push_back({AdhanFileKey, settings.adhanFile});
    entries.push_back({FajrAdhanFileKey, settings.fajrAdhanFile});
    add(VolumeKey, settings.volume);
    add(SnoozeMinutesKey, settings.snoozeMinutes);
    add(SilenceMinutesKey, settings.silenceMinutes);
    add(FridayMinutesBeforeKey, settings.fridayMinutesBefore);
    add(ImsakMinutesKey, settings.imsakMinutes);
    add(SuhoorReminderKey, settings.suhoorReminder ? 1 : 0);
    add(SuhoorMinutesBeforeKey, settings.suhoorMinutesBefore);
    add(HourClockKey, settings.hourClock == HourClock::Twelve ? 12 : 24);
    return platform::WritePrivateProfileKeys(DeskSectionName, entries, vancal::SettingsFileName);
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
