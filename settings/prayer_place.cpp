// Reading and writing the place of the prayer times in the shared settings file.
#include "settings/prayer_place.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "places/name_key.h"
#include "platform/base/profile.h"
#include "platform/base/utf8.h"
#include "prayer/world/world_times.h"
#include "prayer/world/zone.h"

namespace vancal {
namespace {

// A value of the section, or nothing when the key is missing. The buffer holds one byte more
// than a name may have, so a longer value shows as too long rather than cut.
std::optional<std::string> ReadText(const char* section, const char* key, const char* fileName) {
    char buffer[MaxPlaceNameBytes + 2];
    // A control byte, which no usable value holds, tells a missing key from a stored text.
    const int length =
        platform::GetPrivateProfileString(section, key, "\x01", buffer, sizeof buffer, fileName);
    if (length == 1 && buffer[0] == '\x01') return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::optional<double> Degrees(const std::optional<std::string>& text, double limit) {
    if (!text || text->empty()) return std::nullopt;
    double value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value) || std::abs(value) > limit)
        return std::nullopt;
    return value;
}

// Metres above the sea, 0 to the highest elevation a place may have.
std::optional<double> Metres(const std::optional<std::string>& text) {
    const std::optional<double> value = Degrees(text, world::MaxElevation);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

// Whether the text is UTF-8 with no control characters: what a line of the file can hold
// and the card can draw.
bool IsPlainUtf8(std::string_view text) {
    while (!text.empty()) {
        const platform::Utf8Character character = platform::DecodeUtf8(text);
        // Malformed sequences, overlong forms, surrogates and code points past Unicode's are
        // not text.
        if (character.length == 0) return false;
        if (character.codePoint < 0x20 || character.codePoint == 0x7F) return false;
        text.remove_prefix(character.length);
    }
    return true;
}

bool UsableName(std::string_view name) {
    return !name.empty() && name.size() <= MaxPlaceNameBytes && IsPlainUtf8(name);
}

std::string DegreesText(double degrees) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, degrees);
    return std::string(text, end);
}

}  // namespace

std::optional<PrayerPlace> ReadPrayerPlace(const char* section, const char* fileName) {
    PrayerPlace place;
    const std::optional<std::string> name = ReadText(section, PlaceNameKey, fileName);
    if (!name) return std::nullopt;
    place.name = places::WithoutBidiControls(*name);
    if (!UsableName(place.name)) return std::nullopt;
    const std::optional<double> latitude =
        Degrees(ReadText(section, PlaceLatitudeKey, fileName), 90);
    const std::optional<double> longitude =
        Degrees(ReadText(section, PlaceLongitudeKey, fileName), 180);
    if (!latitude || !longitude) return std::nullopt;
    place.position = {*latitude, *longitude, 0};
    if (const std::optional<std::string> text = ReadText(section, PlaceElevationKey, fileName)) {
        const std::optional<double> elevation = Metres(text);
        if (!elevation) return std::nullopt;
        place.position.elevation = *elevation;
    }
    const std::optional<std::string> zone = ReadText(section, PlaceZoneKey, fileName);
    if (!zone || !world::Zone::Named(*zone)) return std::nullopt;
    place.zone = *zone;
    if (const std::optional<std::string> method = ReadText(section, PlaceMethodKey, fileName)) {
        const std::optional<world::Method> named = world::MethodNamed(*method);
        if (!named) return std::nullopt;
        place.method = *named;
    }
    if (const std::optional<std::string> madhab = ReadText(section, PlaceMadhabKey, fileName)) {
        const std::optional<world::Madhab> named = world::MadhabNamed(*madhab);
        if (!named) return std::nullopt;
        place.madhab = *named;
    }
    return place;
}

bool AddPlaceEntries(const PrayerPlace& place, std::vector<platform::ProfileEntry>& entries) {
    std::string name = places::WithoutBidiControls(place.name);
    if (!UsableName(name) || !(std::abs(place.position.latitude) <= 90) ||
        !(std::abs(place.position.longitude) <= 180) ||
        !(place.position.elevation >= 0 && place.position.elevation <= world::MaxElevation))
        return false;
    entries.push_back({PlaceNameKey, std::move(name)});
    entries.push_back({PlaceLatitudeKey, DegreesText(place.position.latitude)});
    entries.push_back({PlaceLongitudeKey, DegreesText(place.position.longitude)});
    entries.push_back({PlaceZoneKey, place.zone});
    entries.push_back({PlaceMethodKey, std::string(world::NameOf(place.method))});
    entries.push_back({PlaceMadhabKey, std::string(world::NameOf(place.madhab))});
    entries.push_back({PlaceElevationKey, DegreesText(place.position.elevation)});
    return true;
}

bool WritePrayerPlace(const PrayerPlace& place, const char* section, const char* fileName) {
    std::vector<platform::ProfileEntry> entries;
    return AddPlaceEntries(place, entries) &&
           platform::WritePrivateProfileKeys(section, entries, fileName);
}

}  // namespace vancal
