// Finding the site nearest a point.
#include "site/zone_place.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/cp1256.h"
#include "prayer/prayer_times.h"
#include "site/country_method.h"
#include "site/system_zone.h"

namespace vancal {
namespace {

constexpr double Radians = std::numbers::pi / 180.0;

// A point's unit vector: the nearest of several points has the largest dot product with it,
// which costs no arc cosine.
struct Direction {
    double x, y, z;
    explicit Direction(world::Place place)
        : x(std::cos(place.latitude * Radians) * std::cos(place.longitude * Radians)),
          y(std::cos(place.latitude * Radians) * std::sin(place.longitude * Radians)),
          z(std::sin(place.latitude * Radians)) {}
    double Dot(const Direction& other) const { return x * other.x + y * other.y + z * other.z; }
};

constexpr std::string_view CitiesCountry = "SA";  // the five cities' country

// The row of the city table nearest `position`.
int NearestCity(world::Place position) {
    const Direction from(position);
    int nearest = 0;
    double closest = -2;
    for (int city = 0; city < CityCount; ++city) {
        const double closeness =
            from.Dot(Direction({CityTable[city].latitude, CityTable[city].longitude}));
        if (closeness > closest) {
            closest = closeness;
            nearest = city;
        }
    }
    return nearest;
}

// A city's name as a line of text writes it: the card stretches some with tatweel.
std::string WithoutTatweel(std::string_view cp1256Name) {
    constexpr char Tatweel = platform::Cp1256Text<2>{u8"ـ"}.bytes[0];
    std::string utf8;
    for (const char byte : cp1256Name) {
        if (byte != Tatweel) platform::AppendCp1256AsUtf8(utf8, std::string_view(&byte, 1));
    }
    return utf8;
}

}  // namespace

const places::Place* NearestPlace(const places::PlaceDatabase& database, world::Place position,
                                  std::span<const std::string> countries) {
    const Direction from(position);
    const places::Place* nearest = nullptr;
    double closest = -2;
    for (std::size_t i = 0; i < database.Size(); ++i) {
        const places::Place& place = database.At(i);
        if (!countries.empty() &&
            std::find(countries.begin(), countries.end(), place.countryCode) == countries.end())
            continue;
        const double closeness = from.Dot(Direction({place.latitude, place.longitude}));
        if (closeness > closest) {
            closest = closeness;
            nearest = &place;
        }
    }
    return nearest;
}

std::optional<FoundSite> SiteNear(const places::PlaceDatabase& database, world::Place position,
                                  std::span<const std::string> countries, std::string_view zone) {
    const places::Place* nearest = NearestPlace(database, position, countries);
    if (nearest == nullptr) return std::nullopt;
    if (nearest->countryCode == CitiesCountry) {
        const int city = NearestCity(position);
        return FoundSite{city, std::nullopt, WithoutTatweel(CityTable[city].name.view())};
    }
    PrayerPlace place{nearest->name,
                      {nearest->latitude, nearest->longitude},
                      zone.empty() ? nearest->zone : std::string(zone),
                      UsualMethodIn(nearest->countryCode)};
    std::string name = place.name;
    return FoundSite{0, std::move(place), std::move(name)};
}

std::optional<FoundSite> SiteOfSystemZone(const places::PlaceDatabase& database) {
    const std::string zone = SystemZoneName();
    if (zone.empty()) return std::nullopt;
    const std::optional<ZoneRow> row = ReadZoneRow(zone);
    if (!row) return std::nullopt;
    if (std::optional<FoundSite> near = SiteNear(database, row->position, row->countries, zone))
        return near;
    // The database keeps no city of some countries (Iraq's are left out): the zone's own
    // place stands for one, named as the zone names it.
    std::string name = zone.substr(zone.rfind('/') + 1);
    std::replace(name.begin(), name.end(), '_', ' ');
    PrayerPlace place{name, row->position, zone, UsualMethodIn(row->countries.front())};
    return FoundSite{0, std::move(place), name};
}

}  // namespace vancal
