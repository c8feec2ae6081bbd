// The prayer site the saver's settings choose: COUNTRY, the place's keys and the moon-sighting
// adjustment in the saver's section of the shared settings file, read once for every program.
#pragma once

#include <cstdint>
#include <optional>

#include "settings/settings_names.h"
#include "site/place.h"
#include "site/site.h"

namespace vancal {

inline constexpr const char* CountryKey = "COUNTRY";
// What a missing COUNTRY reads as, and the city that stands in for a place that cannot be
// used: Riyadh, row 2 of the city table.
inline constexpr std::uint16_t DefaultCountry = 2;

struct StoredSite {
    Site site;
    // When COUNTRY chooses the place but it cannot be used, why, for the caller to say on its
    // error output before the stand-in's times; nullptr otherwise.
    const char* problem = nullptr;
    // Whether the settings hold a COUNTRY at all (or cannot be read, and so may): without
    // one, nobody has chosen a site yet, and Riyadh is only the saver's default.
    bool chosen = true;
};

// The site a COUNTRY value chooses: 0 to 4 the five cities; PlaceCountry the place, when it
// was read whole and the system's database holds its zone; anything else, and such a place
// that cannot be used, Riyadh.
StoredSite SiteOfCountry(std::uint16_t country, std::optional<PrayerPlace> place,
                         std::int16_t hijriAdjust);

// The site of the settings as stored: COUNTRY read as the saver reads its 16-bit words, the
// place's keys as ReadPrayerPlace reads them, and the adjustment as ReadHijriAdjust does.
StoredSite ReadStoredSite(const char* section = SaverSectionName,
                          const char* fileName = SettingsFileName);

// Stores the site chosen: COUNTRY `city` (0 to 4), or, with a place, COUNTRY 5 and the place's
// keys, in one write that keeps everything else; false when the write fails or the place is
// not one ReadPrayerPlace reads.
bool WriteChosenSite(int city, const std::optional<PrayerPlace>& place,
                     const char* section = SaverSectionName,
                     const char* fileName = SettingsFileName);

}  // namespace vancal
