// The best match of the installed city database for a name.
#include "tools/place_options/named_place.h"

#include <optional>

#include "places/name_key.h"

namespace place_options {

// Loads the database anew on each call, searches it with the cleaned name, and on either failure
// leaves `place` as default-constructed.
NamedPlace FindPlace(std::string_view name) {
    NamedPlace found;
    // Filled before the first return, so both failures carry it too.
    found.query = places::WithoutBidiControls(name);
    const std::optional<places::PlaceDatabase> database =
        places::PlaceDatabase::Load(places::InstalledPlaceFiles(), found.error);
    if (!database) {
        found.result = NamedPlace::Result::NoDatabase;
        return found;
    }
    const places::Place* place = database->BestMatch(found.query);
    if (place == nullptr) {
        found.result = NamedPlace::Result::NoMatch;
        return found;
    }
    // A copy, since `database` is destroyed on return and a pointer into it would dangle.
    found.place = *place;
    found.result = NamedPlace::Result::Found;
    return found;
}

}  // namespace place_options
