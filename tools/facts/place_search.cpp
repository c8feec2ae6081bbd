// The places of the city database by name, as lines, as JSON, or the best one.
#include "tools/facts/place_search.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "places/name_key.h"
#include "platform/base/strings.h"
#include "tools/facts/command.h"
#include "tools/facts/json_writer.h"
#include "tools/place_options/named_place.h"

namespace facts {
namespace {

void CannotReadPlaces(const std::string& why, std::FILE* err) {
    std::fprintf(err, "vancal-facts: cannot read the places: %s\n", why.c_str());
}

// The database of the installed package; nullopt after one line on `err`.
std::optional<places::PlaceDatabase> LoadPlaces(std::FILE* err) {
    std::string error;
    std::optional<places::PlaceDatabase> database =
        places::PlaceDatabase::Load(places::InstalledPlaceFiles(), error);
    if (!database) CannotReadPlaces(error, err);
    return database;
}

void NoMatch(std::string_view text, std::FILE* err) {
    std::fprintf(err, "vancal-facts: no place is named %s\n",
                 platform::QuotedArgument(text).c_str());
}

// Degrees as the shortest decimal that reads back as the same number: "30.05", "-0.1275".
void Degrees(Output& out, double degrees) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, degrees);
    out.Text(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void WritePlaceLine(Output& out, const places::Place& place) {
    out.Text(place.name);
    out.Text("\t");
    out.Text(place.country);
    out.Text("\t");
    Degrees(out, place.latitude);
    out.Text(",");
    Degrees(out, place.longitude);
    out.Text("\t");
    out.Text(place.zone);
    out.Text("\n");
}

void WritePlaceJson(Output& out, const places::Place& place) {
    JsonObject object(out);
    object.String("name", place.name);
    object.String("latinName", place.latinName);
    object.String("country", place.country);
    object.String("countryCode", place.countryCode);
    Degrees(object.Member("latitude"), place.latitude);
    Degrees(object.Member("longitude"), place.longitude);
    object.String("zone", place.zone);
    object.End();
}

}  // namespace

int WritePlaceSearch(Output& out, std::string_view text, bool json, std::FILE* err) {
    const std::optional<places::PlaceDatabase> database = LoadPlaces(err);
    if (!database) return ExitNoPlaceDatabase;
    const std::string query = places::WithoutBidiControls(text);
    const std::vector<const places::Place*> found = database->Search(query);
    if (found.empty()) {
        NoMatch(query, err);
        return ExitBadCommandLine;
    }
    if (json) {
        JsonArray array(out);
        for (const places::Place* place : found)
            WritePlaceJson(array.Next(), *place);
        array.End();
        out.Text("\n");
    } else {
        for (const places::Place* place : found)
            WritePlaceLine(out, *place);
    }
    return ExitSuccess;
}

std::optional<places::Place> ResolvePlaceName(std::string_view text, std::FILE* err, int& status) {
    place_options::NamedPlace found = place_options::FindPlace(text);
    switch (found.result) {
        case place_options::NamedPlace::Result::Found:
            status = ExitSuccess;
            return std::move(found.place);
        case place_options::NamedPlace::Result::NoDatabase:
            CannotReadPlaces(found.error, err);
            status = ExitNoPlaceDatabase;
            break;
        case place_options::NamedPlace::Result::NoMatch:
            NoMatch(found.query, err);
            status = ExitBadCommandLine;
            break;
    }
    return std::nullopt;
}

}  // namespace facts
