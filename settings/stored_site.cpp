// Reading the chosen prayer site from the shared settings file.
#include "settings/stored_site.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/base/profile.h"
#include "settings/hijri_adjust.h"
#include "settings/prayer_place.h"

namespace vancal {

StoredSite SiteOfCountry(std::uint16_t country, std::optional<PrayerPlace> place,
                         std::int16_t hijriAdjust) {
    if (country != PlaceCountry) return {CitySite(country, hijriAdjust)};
    if (place) {
        if (std::optional<Site> site = PlaceSite(std::move(*place), hijriAdjust))
            return {std::move(*site)};
    }
    return {CitySite(DefaultCountry, hijriAdjust), "the place in the settings cannot be read"};
}

StoredSite ReadStoredSite(const char* section, const char* fileName) {
    const std::uint16_t country =
        platform::GetPrivateProfileInt(section, CountryKey, DefaultCountry, fileName);
    std::optional<PrayerPlace> place;
    if (country == PlaceCountry) place = ReadPrayerPlace(section, fileName);
    StoredSite stored =
        SiteOfCountry(country, std::move(place), ReadHijriAdjust(section, fileName));
    char text[2];
    stored.chosen = platform::GetPrivateProfileString(section, CountryKey, "", text, sizeof text,
                                                      fileName) > 0 ||
                    !platform::ProfileFileReadable(fileName);
    return stored;
}

bool WriteChosenSite(int city, const std::optional<PrayerPlace>& place, const char* section,
                     const char* fileName) {
    std::vector<platform::ProfileEntry> entries;
    if (place && !AddPlaceEntries(*place, entries)) return false;
    entries.push_back({CountryKey, std::to_string(place ? PlaceCountry : city)});
    return platform::WritePrivateProfileKeys(section, entries, fileName);
}

}  // namespace vancal
