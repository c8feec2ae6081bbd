// The place of the prayer times beyond the five cities: its keys in the saver's section of
// the shared settings file, read and written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/profile.h"

#include "settings/settings_names.h"
#include "site/place.h"

namespace vancal {

// The COUNTRY value that selects the stored place; 0 to 4 are the five cities.
inline constexpr std::uint16_t PlaceCountry = 5;

// The place keys, beside COUNTRY in the saver's section.
inline constexpr const char* PlaceNameKey = "PlaceName";
inline constexpr const char* PlaceLatitudeKey = "PlaceLatitude";
inline constexpr const char* PlaceLongitudeKey = "PlaceLongitude";
inline constexpr const char* PlaceZoneKey = "PlaceZone";
inline constexpr const char* PlaceMethodKey = "PlaceMethod";
inline constexpr const char* PlaceMadhabKey = "PlaceMadhab";
inline constexpr const char* PlaceElevationKey = "PlaceElevation";

// The longest name kept, in UTF-8 bytes: far more than any city's.
inline constexpr std::size_t MaxPlaceNameBytes = 200;

// The stored place, or nothing when a key is missing or does not hold a usable value: a name
// that is empty, too long or not UTF-8, a latitude outside -90 to 90 or a longitude outside
// -180 to 180 (decimal degrees, "." as separator), a zone the system's database does not
// hold. A missing method or madhab takes umm-al-qura and shafi; one that names none fails. A
// missing elevation is 0; one that is not metres from 0 to 9000 fails.
std::optional<PrayerPlace> ReadPrayerPlace(const char* section = SaverSectionName,
                                           const char* fileName = SettingsFileName);

// Adds the seven keys with their texts to `entries`, for a write together with other keys of
// the section; false, and nothing added, when the place is not one ReadPrayerPlace reads.
bool AddPlaceEntries(const PrayerPlace& place, std::vector<platform::ProfileEntry>& entries);

// Writes the seven keys in one write, keeping everything else in the file; false when the write
// fails (the profile layer's ProfileWriteError says why) or the place is not one
// ReadPrayerPlace reads.
bool WritePrayerPlace(const PrayerPlace& place, const char* section = SaverSectionName,
                      const char* fileName = SettingsFileName);

}  // namespace vancal
