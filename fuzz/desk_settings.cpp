// The companion's settings: the input is the shared settings file. What is read is within
// each setting's range whatever the file holds, and written back it reads the same, with the
// saver's section as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "desk/desk_settings.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/settings_file.h"
#include "platform/base/profile.h"
#include "settings/stored_site.h"

namespace {

void CheckRanges(const desk::DeskSettings& settings) {
    for (const desk::PrayerSettings& prayer : settings.prayers) {
        FUZZ_CHECK(prayer.minutesBefore >= 0 && prayer.minutesBefore <= desk::MaxMinutesBefore);
        FUZZ_CHECK(prayer.sound >= desk::SoundChoice::None &&
                   prayer.sound <= desk::SoundChoice::File);
    }
    FUZZ_CHECK(settings.volume >= 0 && settings.volume <= 100);
    FUZZ_CHECK(settings.snoozeMinutes >= 1 && settings.snoozeMinutes <= 60);
    FUZZ_CHECK(settings.silenceMinutes >= 0);
    FUZZ_CHECK(settings.fridayMinutesBefore >= 0 &&
               settings.fridayMinutesBefore <= desk::MaxMinutesBefore);
    FUZZ_CHECK(settings.imsakMinutes >= 0 && settings.suhoorMinutesBefore >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MakeSettingsDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::PutSettings(data, size);
    const desk::DeskSettings read = desk::ReadDeskSettings();
    CheckRanges(read);
    const char* section = vancal::SaverSectionName;
    const char* file = vancal::SettingsFileName;
    const int country = platform::GetPrivateProfileInt(section, vancal::CountryKey, -1, file);
    // A file the profile layer leaves alone (over its size cap) is not written.
    if (!desk::WriteDeskSettings(read)) return 0;
    FUZZ_CHECK(desk::ReadDeskSettings() == read);
    FUZZ_CHECK(platform::GetPrivateProfileInt(section, vancal::CountryKey, -1, file) == country);
    return 0;
}
