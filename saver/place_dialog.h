// The place dialog: a city of the city database by name, its method and its madhab.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/ui.h"
#include "settings/prayer_place.h"

namespace vancal {

// Runs the place dialog over `owner`, opening on `current` when there is one. The place
// chosen on OK; nothing on cancel.
std::optional<PrayerPlace> ChoosePlace(platform::HWND owner,
                                       const std::optional<PrayerPlace>& current);

// The dialog's procedure.
std::int16_t PLACEDIALOGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                             platform::LPARAM lParam);

}  // namespace vancal
