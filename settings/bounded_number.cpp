// Reading a number of the settings file within its range.
#include "settings/bounded_number.h"

#include <cstdint>

#include "platform/base/profile.h"

namespace vancal {
namespace {

// What the profile read gives for a missing key or a text that is no number: a word that no
// range of a setting reaches.
constexpr int Missing = 0x7FFF;

}  // namespace

std::optional<int> ReadBoundedNumber(const char* section, const char* key, int low, int high,
                                     const char* fileName) noexcept {
    // The profile read gives the value's low 16 bits, so "-5" and "65531" both read as -5, as
    // the saver stores its signed settings.
    const int value =
        static_cast<std::int16_t>(platform::GetPrivateProfileInt(section, key, Missing, fileName));
    if (value == Missing || value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace vancal
