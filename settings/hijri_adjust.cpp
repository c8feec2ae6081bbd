// Reading the moon-sighting adjustment from the shared settings file.
#include "settings/hijri_adjust.h"

#include "engine/calendar.h"
#include "platform/base/profile.h"

namespace vancal {

std::int16_t ReadHijriAdjust(const char* section, const char* fileName) noexcept {
    const auto word = static_cast<std::int16_t>(
        platform::GetPrivateProfileInt(section, HijriAdjustKey, 0, fileName));
    return HijriAdjustOf(word);
}

}  // namespace vancal
