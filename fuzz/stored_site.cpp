// The stored site: the input is the shared settings file. The site read is always one that
// can be used (a city of the table, or a place in range whose zone the system holds), and a
// place read is written back over a copy of the file and read again unchanged, with the
// saver's other keys as they were.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/settings_file.h"
#include "places/name_key.h"
#include "platform/base/profile.h"
#include "prayer/prayer_times.h"
#include "settings/prayer_place.h"
#include "settings/stored_site.h"

namespace {

constexpr const char* CopyName = "copy.ini";

void CheckPlace(const vancal::PrayerPlace& place) {
    FUZZ_CHECK(!place.name.empty() && place.name.size() <= vancal::MaxPlaceNameBytes);
    FUZZ_CHECK(places::IsUtf8(place.name));
    FUZZ_CHECK(std::abs(place.position.latitude) <= 90 &&
               std::abs(place.position.longitude) <= 180);
    FUZZ_CHECK(world::Zone::Named(place.zone).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MakeSettingsDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::PutSettings(data, size);
    const vancal::StoredSite stored = vancal::ReadStoredSite();
    const vancal::Site& site = stored.site;
    FUZZ_CHECK(site.hijriAdjust >= -2 && site.hijriAdjust <= 2);
    if (site.place) {
        CheckPlace(*site.place);
        FUZZ_CHECK(site.zone && site.zone->Name() == site.place->zone);
        FUZZ_CHECK(stored.problem == nullptr);
    } else {
        FUZZ_CHECK(site.city >= 0 && site.city < vancal::CityCount);
    }
    if (stored.problem != nullptr) FUZZ_CHECK(*stored.problem != '\0');

    const std::optional<vancal::PrayerPlace> place = vancal::ReadPrayerPlace();
    if (!place) return 0;
    CheckPlace(*place);
    fuzz::PutSettings(data, size, CopyName);
    const char* section = vancal::SaverSectionName;
    FUZZ_CHECK(vancal::WritePrayerPlace(*place, section, CopyName));
    FUZZ_CHECK(vancal::ReadPrayerPlace(section, CopyName) == place);
    for (const char* key : {vancal::CountryKey, "HijriAdjust", "Speed"}) {
        FUZZ_CHECK(platform::GetPrivateProfileInt(section, key, -1, CopyName) ==
                   platform::GetPrivateProfileInt(section, key, -1, vancal::SettingsFileName));
    }
    return 0;
}
