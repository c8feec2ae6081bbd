// The configuration dialog and the about box.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

namespace vancal {

// Fills the city list with the city table's names in row order and selects COUNTRY's line.
void FillCityList(platform::HWND dialog);

// The configuration dialog, template 2003: the city, the password protection and the
// password, and the about box. OK stores the settings; cancel stores nothing.
std::int16_t SCREENSAVERCONFIGUREDIALOG(platform::HWND dialog, platform::UINT message,
                                        platform::WPARAM wParam, platform::LPARAM lParam);
// The about box: only its button closes it.
std::int16_t DLGVANTOQPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                           platform::LPARAM lParam);

}  // namespace vancal
