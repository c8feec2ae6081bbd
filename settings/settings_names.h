// Where the settings are kept: the shared settings file and the saver's section in it, as the
// saver's string table names them (strings 1001 and 1007), from which the converter and
// vancal-facts read the moon-sighting adjustment too; and the companion's section, which also
// holds the minutes every program adds to each prayer time.
#pragma once

namespace vancal {

inline constexpr const char* SettingsFileName = "control.ini";
inline constexpr const char* SaverSectionName = "ScreenSaver.VanCal";
inline constexpr const char* DeskSectionName = "VanCal.Desk";

}  // namespace vancal
