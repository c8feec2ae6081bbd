// Where the saver's settings are kept, as its string table names them (strings 1001 and
// 1007): the shared settings file and the saver's section in it. The converter and
// vancal-facts read the moon-sighting adjustment from the same place.
#pragma once

namespace vancal {

inline constexpr const char* SettingsFileName = "control.ini";
inline constexpr const char* SaverSectionName = "ScreenSaver.VanCal";

}  // namespace vancal
