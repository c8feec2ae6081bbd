// The companion's settings dialog: reminders, how long before the prayer, the sound, the
// clock, the start with the session, and the city, which the saver's own dialog chooses.
#pragma once

#include "desk/clock_watch.h"
#include "desk/desk_settings.h"

namespace desk {

// Shows the dialog, modal, in the user's language; on "Save" stores what it shows. True when
// it stored.
// `site` is the companion's own, which it reads again whenever `watch` says the settings
// changed: the city line follows it, as the saver's dialog stores another city or place.
bool RunSettingsDialog(const Site& site, const DeskSettings& settings, const ClockWatch& watch);

}  // namespace desk
