// The city database: the place list read once, its names translated and folded for search.
#include "places/place_database.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <unordered_map>

#include "places/data_file.h"
#include "places/locations_file.h"
#include "places/message_catalog.h"
#include "places/name_key.h"

namespace places {
namespace {

// Where the data package installs its files.
constexpr const char* InstalledLocations = "/usr/share/libgweather-4/Locations.xml";
constexpr const char* InstalledArabicNames =
    "/usr/share/locale/ar/LC_MESSAGES/libgweather-4.0-locations.mo";

// The installed list is under 2 MiB and its Arabic catalog under 1 MiB; these bounds leave
// room for growth and stop a runaway read.
constexpr std::size_t MaxLocationsBytes = std::size_t{64} << 20;
constexpr std::size_t MaxCatalogBytes = std::size_t{16} << 20;

std::string FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0 ? value : fallback;
}

// How well a name's key matches the searched key, best lowest; None when it does not.
enum class Match { Whole, Start, WordStart, None };

Match MatchOf(std::string_view key, std::string_view searched) {
    if (key.size() < searched.size()) return Match::None;
    if (key.compare(0, searched.size(), searched) == 0)
        return key.size() == searched.size() ? Match::Whole : Match::Start;
    for (std::size_t at = key.find(searched, 1); at != std::string_view::npos;
         at = key.find(searched, at + 1)) {
        if (key[at - 1] == ' ') return Match::WordStart;
    }
    return Match::None;
}

// Where "Name, Where" is split: at its first Latin or Arabic comma; npos when it has none.
constexpr std::string_view ArabicComma = "\u060C";

struct Split {
    std::size_t at = std::string_view::npos, length = 0;
};

Split FirstComma(std::string_view text) {
    const std::size_t latin = text.find(','), arabic = text.find(ArabicComma);
    if (latin == std::string_view::npos && arabic == std::string_view::npos) return {};
    return latin < arabic ? Split{latin, 1} : Split{arabic, ArabicComma.size()};
}

}  // namespace

PlaceFiles InstalledPlaceFiles() {
    return {FromEnvironment("VANCAL_PLACES_LOCATIONS", InstalledLocations),
            FromEnvironment("VANCAL_PLACES_ARABIC_NAMES", InstalledArabicNames)};
}

std::optional<PlaceDatabase> PlaceDatabase::Load(const PlaceFiles& files, std::string& error) {
    std::string bytes;
    switch (ReadDataFile(files.locations, MaxLocationsBytes, bytes, error)) {
        case ReadResult::Read:
            break;
        case ReadResult::Missing:
            error = files.locations +
                    ": no such file; the place list comes with the package "
                    "libgweather-4-common";
            return std::nullopt;
        case ReadResult::Failed:
            return std::nullopt;
    }
    std::string why;
    std::optional<LocationsList> list = ParseLocations(bytes, why);
    if (!list) {
        error = files.locations + ": " + why;
        return std::nullopt;
    }

    // Without the Arabic catalog the places keep their Latin names.
    std::optional<MessageCatalog> arabic;
    switch (ReadDataFile(files.arabicNames, MaxCatalogBytes, bytes, error)) {
        case ReadResult::Read:
            arabic = MessageCatalog::Parse(bytes, why);
            if (!arabic) {
                error = files.arabicNames + ": " + why;
                return std::nullopt;
            }
            break;
        case ReadResult::Missing:
            break;
        case ReadResult::Failed:
            return std::nullopt;
    }
    // The names as the places keep them, in the catalog's language where it has one.
    auto translate = [&arabic](const std::string& context, const std::string& latin) {
        const std::string_view text = arabic ? arabic->Translate(context, latin) : "";
        return WithoutBidiControls(text.empty() ? latin : text);
    };

    // Countries and states repeat city after city: each of their names is folded once.
    std::unordered_map<std::string, std::string> whereKeys;
    auto whereKey = [&whereKeys](const std::string& name) -> const std::string& {
        const auto [found, added] = whereKeys.try_emplace(name);
        if (added) found->second = NameKey(name);
        return found->second;
    };

    PlaceDatabase database;
    database.skipped_ = std::move(list->skipped);
    database.entries_.reserve(list->cities.size());
    for (const LocationsCity& city : list->cities) {
        Entry entry;
        entry.place = {translate(city.nameContext, city.name),
                       WithoutBidiControls(city.name),
                       translate(city.countryContext, city.country),
                       city.countryCode,
                       city.latitude,
                       city.longitude,
                       city.zone};
        entry.capital = city.capital;
        entry.latinKey = NameKey(city.name);
        if (entry.place.name != city.name) entry.arabicKey = NameKey(entry.place.name);
        entry.codeKey = whereKey(city.countryCode);
        entry.countryKeys[0] = whereKey(city.country);
        entry.countryKeys[1] = whereKey(entry.place.country);
        if (!city.state.empty()) {
            entry.stateKeys[0] = whereKey(city.state);
            entry.stateKeys[1] = whereKey(translate(city.stateContext, city.state));
        }
        database.entries_.push_back(std::move(entry));
    }
    return database;
}

std::vector<const Place*> PlaceDatabase::Search(std::string_view text, std::size_t limit) const {
    std::vector<const Place*> found;
    if (limit == 0) return found;
    const std::string query = WithoutBidiControls(text);
    const Split comma = FirstComma(query);
    if (comma.at != std::string_view::npos) {
        found = Ranked(NameKey(query.substr(0, comma.at)),
                       NameKey(query.substr(comma.at + comma.length)), limit);
        if (!found.empty()) return found;
    }
    // A name of the list may hold a comma, or the qualifier come without one: the whole text
    // as a name, then its last words as the qualifier, the longest name first.
    const std::string key = NameKey(query);
    found = Ranked(key, "", limit);
    for (std::size_t at = key.rfind(' '); found.empty() && at != std::string::npos && at > 0;
         at = key.rfind(' ', at - 1)) {
        const std::string_view whole = key;
        found = Ranked(whole.substr(0, at), whole.substr(at + 1), limit);
    }
    return found;
}

bool PlaceDatabase::IsIn(const Entry& entry, std::string_view where) {
    // Two Latin letters are a country code, not the start of a name: "ki" is Kiribati,
    // not the United Kingdom.
    const auto isLetter = [](char c) { return c >= 'a' && c <= 'z'; };
    if (where.size() == 2 && isLetter(where[0]) && isLetter(where[1]))
        return where == entry.codeKey;
    for (const std::string& key :
         {entry.countryKeys[0], entry.countryKeys[1], entry.stateKeys[0], entry.stateKeys[1]}) {
        if (MatchOf(key, where) != Match::None) return true;
    }
    return false;
}

std::vector<const Place*> PlaceDatabase::Ranked(std::string_view name, std::string_view where,
                                                std::size_t limit) const {
    std::vector<const Place*> found;
    if (name.empty()) return found;

    struct Candidate {
        Match match;
        std::size_t keyLength;
        bool notCapital;
        std::size_t index;
        bool operator<(const Candidate& other) const {
            return std::tie(match, keyLength, notCapital, index) <
                   std::tie(other.match, other.keyLength, other.notCapital, other.index);
        }
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        Candidate best{MatchOf(entry.latinKey, name), entry.latinKey.size(), !entry.capital, i};
        const Candidate arabic{MatchOf(entry.arabicKey, name), entry.arabicKey.size(),
                               !entry.capital, i};
        if (arabic < best) best = arabic;
        if (best.match != Match::None && (where.empty() || IsIn(entry, where)))
            candidates.push_back(best);
    }
    const std::size_t kept = std::min(limit, candidates.size());
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(kept),
                      candidates.end());
    found.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        found.push_back(&entries_[candidates[i].index].place);
    return found;
}

const Place* PlaceDatabase::BestMatch(std::string_view text) const {
    const std::vector<const Place*> found = Search(text, 1);
    return found.empty() ? nullptr : found.front();
}

}  // namespace places
