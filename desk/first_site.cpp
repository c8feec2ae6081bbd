// Finding and storing the site of a first start.
#include "desk/first_site.h"

#include <cstdio>

#include "places/place_database.h"
#include "settings/stored_site.h"
#include "texts/calendar_words.h"

namespace desk {

std::string ShownName(const vancal::FoundSite& found) {
    return found.place ? found.name : vancal::CityWord(found.city);
}

std::optional<std::string> StoreSiteOfZone() {
    if (vancal::ReadStoredSite().chosen) return std::nullopt;
    std::string error;
    const std::optional<places::PlaceDatabase> database =
        places::PlaceDatabase::Load(places::InstalledPlaceFiles(), error);
    if (!database) {
        std::fprintf(stderr, "vancal-desk: cannot read the places: %s\n", error.c_str());
        return std::nullopt;
    }
    const std::optional<vancal::FoundSite> found = vancal::SiteOfSystemZone(*database);
    if (!found) return std::nullopt;
    if (!vancal::WriteChosenSite(found->city, found->place)) {
        std::fprintf(stderr, "vancal-desk: the site of the time zone could not be stored\n");
        return std::nullopt;
    }
    return ShownName(*found);
}

}  // namespace desk
