// Which sound a prayer's reminder plays.
#include "desk/prayer_sound.h"

#include <unistd.h>

namespace desk {
namespace {

bool Readable(const std::string& file) {
    return !file.empty() && ::access(file.c_str(), R_OK) == 0;
}

}  // namespace

std::string SoundFileOf(const DeskSettings& settings, int prayer) {
    if (prayer < 0 || prayer >= PrayerCount) return {};
    const PrayerSettings& each = settings.prayers[static_cast<std::size_t>(prayer)];
    switch (each.sound) {
        case SoundChoice::None:
            return {};
        case SoundChoice::Chime:
            return ChimeSoundFile;
        case SoundChoice::Adhan:
            if (prayer == 0 && Readable(settings.fajrAdhanFile)) return settings.fajrAdhanFile;
            if (Readable(settings.adhanFile)) return settings.adhanFile;
            return ChimeSoundFile;
        case SoundChoice::File:
            return Readable(each.soundFile) ? each.soundFile : ChimeSoundFile;
    }
    return {};
}

}  // namespace desk
