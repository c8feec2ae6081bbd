// Stores the companion's settings through its own writer, for the tests that drive it, and
// says whether they read back whole.
//
//   store-desk-settings [NAME=VALUE]...
//
// Starts from the defaults. Names: reminders, volume, snooze, silence, friday, imsak, suhoor,
// suhoor-before, hour (12 or 24), and per prayer (0 Fajr … 5 Isha) N.remind, N.before,
// N.sound (none, chime, adhan, file) and N.file. Exits 3 when what reads back is not what was
// stored (a file that keeps fewer settings), 2 on a word it does not know.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "desk/desk_settings.h"

namespace {

bool Apply(desk::DeskSettings& settings, const std::string& name, const std::string& value) {
    const int number = std::atoi(value.c_str());
    const auto set = [](auto& field, auto to) {
        field = to;
        return true;
    };
    if (name.size() > 2 && name[0] >= '0' && name[0] <= '5' && name[1] == '.') {
        desk::PrayerSettings& prayer = settings.prayers[static_cast<std::size_t>(name[0] - '0')];
        const std::string field = name.substr(2);
        if (field == "remind") return set(prayer.remind, number != 0);
        if (field == "before") return set(prayer.minutesBefore, number);
        if (field == "file") return set(prayer.soundFile, value);
        if (field != "sound") return false;
        const char* const sounds[] = {"none", "chime", "adhan", "file"};
        for (int i = 0; i < 4; ++i) {
            if (value == sounds[i]) return set(prayer.sound, static_cast<desk::SoundChoice>(i));
        }
        return false;
    }
    if (name == "reminders") return set(settings.reminders, number != 0);
    if (name == "volume") return set(settings.volume, number);
    if (name == "snooze") return set(settings.snoozeMinutes, number);
    if (name == "silence") return set(settings.silenceMinutes, number);
    if (name == "friday") return set(settings.fridayMinutesBefore, number);
    if (name == "imsak") return set(settings.imsakMinutes, number);
    if (name == "suhoor") return set(settings.suhoorReminder, number != 0);
    if (name == "suhoor-before") return set(settings.suhoorMinutesBefore, number);
    if (name == "hour") {
        settings.hourClock = number == 12 ? desk::HourClock::Twelve : desk::HourClock::TwentyFour;
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    desk::DeskSettings settings;
    settings.hourClock = desk::HourClock::TwentyFour;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos ||
            !Apply(settings, word.substr(0, equals), word.substr(equals + 1))) {
            std::fprintf(stderr, "store-desk-settings: what is %s?\n", argv[i]);
            return 2;
        }
    }
    if (!desk::WriteDeskSettings(settings)) {
        std::fprintf(stderr, "store-desk-settings: the settings could not be written\n");
        return 1;
    }
    if (!(desk::ReadDeskSettings() == settings)) {
        std::fprintf(stderr, "store-desk-settings: the settings file keeps less than was stored\n");
        return 3;
    }
    return 0;
}
