// The companion's settings dialog: reminders, how long before the prayer, the sound, the
// start with the session, and the city, which the saver's own dialog chooses.
#pragma once

#include "desk/desk_settings.h"

namespace desk {

// Shows the dialog, modal, right to left; on "حفظ" stores what it shows. True when it stored.
bool RunSettingsDialog(const Site& site, const DeskSettings& settings);

}  // namespace desk
