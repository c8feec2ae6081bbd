// The moon-sighting adjustment as the saver, the converter and vancal-facts read it: the key
// HijriAdjust in the saver's section of the shared settings file.
#pragma once

#include <cstdint>

#include "settings/settings_names.h"

namespace vancal {

inline constexpr const char* HijriAdjustKey = "HijriAdjust";

// The stored adjustment, -2 to 2. A missing key, a value that is no number and any number
// outside -2 to 2 read as 0. The value may be written signed ("-1") or as the 16-bit
// pattern the saver stores its signed settings in ("65535").
std::int16_t ReadHijriAdjust(const char* section = SaverSectionName,
                             const char* fileName = SettingsFileName) noexcept;

}  // namespace vancal
