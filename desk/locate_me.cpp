// The companion's "find my place".
#include "desk/locate_me.h"

#include <cstdio>
#include <iterator>
#include <string_view>

#include "desk/first_site.h"
#include "places/place_database.h"
#include "settings/stored_site.h"
#include "site/zone_place.h"
#include "texts/translation.h"

namespace desk {
namespace {

using Result = GeoClueAnswer::Result;
using vancal::Tr;
using vancal::TrLater;

constexpr std::string_view SiteNow = TrLater("Your location now: ");
constexpr std::string_view SiteStays = TrLater("Your location stays: ");
constexpr std::string_view ToChange = TrLater("You can choose it in \"Settings...\".");
// Why no site was stored, by the service's answer: it found the machine but no city near it,
// or it gave no location at all.
constexpr std::string_view NoSiteBecause[] = {
    /* Found */ TrLater("No city near your location could be found."),
    /* NoService */ TrLater("There is no location service on this computer."),
    /* Refused */ TrLater("The location service refused the request."),
    /* TimedOut */ TrLater("The location service did not find your location in the time allowed."),
};
static_assert(std::size(NoSiteBecause) == static_cast<std::size_t>(Result::TimedOut) + 1,
              "each answer has its message");

}  // namespace

LocateResult LocateAndStoreSite(std::chrono::milliseconds wait) {
    const GeoClueAnswer answer = AskGeoClue(wait);
    if (answer.result != Result::Found) {
        std::fprintf(stderr, "vancal-desk: no location: %s\n", answer.why.c_str());
        return {answer.result, std::nullopt};
    }
    std::string error;
    const std::optional<places::PlaceDatabase> database =
        places::PlaceDatabase::Load(places::InstalledPlaceFiles(), error);
    if (!database) {
        std::fprintf(stderr, "vancal-desk: cannot read the places: %s\n", error.c_str());
        return {answer.result, std::nullopt};
    }
    const std::optional<vancal::FoundSite> found =
        vancal::SiteNear(*database, {answer.position.latitude, answer.position.longitude}, {}, "");
    if (!found || !vancal::WriteChosenSite(found->city, found->place)) {
        std::fprintf(stderr, "vancal-desk: the site found could not be stored\n");
        return {answer.result, std::nullopt};
    }
    return {answer.result, ShownName(*found)};
}

std::string LocateMessage(const LocateResult& result, const std::string& site) {
    if (result.stored) return Tr(SiteNow) + *result.stored;
    return Tr(NoSiteBecause[static_cast<std::size_t>(result.answer)]) + '\n' + Tr(SiteStays) +
           site + '\n' + Tr(ToChange);
}

}  // namespace desk
