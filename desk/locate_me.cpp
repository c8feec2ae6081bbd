// The companion's "find my place".
#include "desk/locate_me.h"

#include <cstdio>

#include "places/place_database.h"
#include "platform/base/cp1256.h"
#include "settings/stored_site.h"
#include "site/zone_place.h"

namespace desk {
namespace {

using platform::Cp1256Text;
using Result = GeoClueAnswer::Result;

// clang-format off
constexpr Cp1256Text SiteNow{u8"موقعك الآن: "};
constexpr Cp1256Text NoCity{u8"تعذر إيجاد مدينة قريبة من مكانك."};
constexpr Cp1256Text SiteStays{u8"يبقى موقعك: "};
constexpr Cp1256Text ToChange{u8"ويمكنك اختياره من «الإعدادات...»."};
// clang-format on

void Append(std::string& text, std::string_view cp1256) {
    platform::AppendCp1256AsUtf8(text, cp1256);
}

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
    return {answer.result, found->name};
}

std::string LocateMessage(const LocateResult& result, const std::string& site) {
    std::string text;
    if (result.stored) {
        Append(text, SiteNow.view());
        text += *result.stored;
        return text;
    }
    const char* why = NoLocationText(result.answer);
    Append(text, why != nullptr ? why : NoCity.c_str());
    text += '\n';
    Append(text, SiteStays.view());
    text += site;
    text += '\n';
    Append(text, ToChange.view());
    return text;
}

}  // namespace desk
