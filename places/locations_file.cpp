// Parses the place list with expat, keeping only the cities and what they inherit from
// their state and country. The list's weather stations are skipped.
#include "places/locations_file.h"

#include <expat.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

namespace places {
namespace {

// No name or zone is near this long; a longer text is refused before it can grow further.
constexpr std::size_t MaxTextBytes = 1024;

struct Country {
    std::string name, context, code, zoneHint, onlyZone;
    int zones = 0;
};

struct State {
    std::string name, context, zoneHint;
};

struct City {
    std::string name, context, coordinates, zoneHint;
    bool named = false;
    bool capital = false;
    XML_Size line = 0;  // where the city starts
};

struct ParseState {
    XML_Parser parser = nullptr;
    std::vector<std::string> open;  // the elements open, outermost first
    std::string* collecting = nullptr;
    std::string ignored;  // the text of an element whose value is not kept
    Country country;
    State inState;  // the state the city is in, if any
    City city;
    LocationsList list;
    std::string error;
};

std::string Line(XML_Parser parser) {
    return "line " + std::to_string(XML_GetCurrentLineNumber(parser));
}

void Stop(ParseState& state, const std::string& why) {
    if (state.error.empty()) state.error = Line(state.parser) + ": " + why;
    XML_StopParser(state.parser, XML_FALSE);
}

const char* Attribute(const XML_Char** attributes, const char* name) {
    for (; attributes[0] != nullptr; attributes += 2) {
        if (std::strcmp(attributes[0], name) == 0) return attributes[1];
    }
    return nullptr;
}

// Two decimal numbers, latitude then longitude, separated by spaces.
bool ParseCoordinates(std::string_view text, double& latitude, double& longitude) {
    auto skipSpaces = [&text] {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                 text.front() == '\n' || text.front() == '\r'))
            text.remove_prefix(1);
    };
    auto number = [&](double& value) {
        skipSpaces();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc()) return false;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        return true;
    };
    if (!number(latitude) || !number(longitude)) return false;
    skipSpaces();
    return text.empty() && latitude >= -90 && latitude <= 90 && longitude >= -180 &&
           longitude <= 180;
}

void Skip(ParseState& state, const std::string& why) {
    state.list.skipped.push_back("line " + std::to_string(state.city.line) + ": " + why);
}

void FinishCity(ParseState& state) {
    const City& city = state.city;
    if (city.name.empty()) return Skip(state, "a city without a name");
    LocationsCity done;
    if (!ParseCoordinates(city.coordinates, done.latitude, done.longitude)) {
        return Skip(state, "the city \"" + city.name + "\" has coordinates \"" + city.coordinates +
                               "\", not a latitude and a longitude in degrees");
    }
    done.zone = !city.zoneHint.empty()            ? city.zoneHint
                : !state.inState.zoneHint.empty() ? state.inState.zoneHint
                : !state.country.zoneHint.empty() ? state.country.zoneHint
                : state.country.zones == 1        ? state.country.onlyZone
                                                  : std::string();
    if (done.zone.empty()) return Skip(state, "the city \"" + city.name + "\" has no time zone");
    done.name = city.name;
    done.nameContext = city.context;
    done.country = state.country.name;
    done.countryContext = state.country.context;
    done.countryCode = state.country.code;
    done.state = state.inState.name;
    done.stateContext = state.inState.context;
    done.capital = city.capital;
    state.list.cities.push_back(std::move(done));
}

void XMLCALL StartElement(void* data, const XML_Char* element, const XML_Char** attributes) {
    auto& state = *static_cast<ParseState*>(data);
    const std::string_view name = element;
    // A copy: the stack may move its strings when it grows.
    const std::string parent = state.open.empty() ? "" : state.open.back();
    state.open.emplace_back(name);
    state.collecting = &state.ignored;
    state.ignored.clear();

    if (name == "country") {
        state.country = {};
        state.inState = {};
    } else if (name == "state") {
        state.inState = {};
    } else if (name == "city") {
        state.city = {};
        state.city.line = XML_GetCurrentLineNumber(state.parser);
    } else if (name == "timezone" && parent == "timezones" && state.open.size() >= 3 &&
               state.open[state.open.size() - 3] == "country") {
        const char* id = Attribute(attributes, "id");
        if (id != nullptr) state.country.onlyZone = id;
        ++state.country.zones;
    }

    // A name in another language (xml:lang) is not the list's own.
    const bool ownName =
        (name == "_name" || name == "name") && Attribute(attributes, "xml:lang") == nullptr;
    const char* context = Attribute(attributes, "msgctxt");
    if (parent == "city") {
        City& city = state.city;
        if (ownName && !city.named) {
            city.named = true;
            city.context = context != nullptr ? context : "";
            state.collecting = &city.name;
        } else if (name == "coordinates") {
            state.collecting = &city.coordinates;
        } else if (name == "tz-hint") {
            state.collecting = &city.zoneHint;
        }
    } else if (parent == "country") {
        Country& country = state.country;
        if (ownName && country.name.empty()) {
            country.context = context != nullptr ? context : "";
            state.collecting = &country.name;
        } else if (name == "iso-code") {
            state.collecting = &country.code;
        } else if (name == "tz-hint") {
            state.collecting = &country.zoneHint;
        }
    } else if (parent == "state") {
        State& inState = state.inState;
        if (ownName && inState.name.empty()) {
            inState.context = context != nullptr ? context : "";
            state.collecting = &inState.name;
        } else if (name == "tz-hint") {
            state.collecting = &inState.zoneHint;
        }
    }
    if (state.collecting != &state.ignored) state.collecting->clear();
}

void XMLCALL EndElement(void* data, const XML_Char* /*element*/) {
    auto& state = *static_cast<ParseState*>(data);
    if (state.open.back() == "city") FinishCity(state);
    state.open.pop_back();
    state.collecting = &state.ignored;
}

void XMLCALL Characters(void* data, const XML_Char* text, int length) {
    auto& state = *static_cast<ParseState*>(data);
    if (state.collecting == nullptr || state.collecting == &state.ignored) return;
    if (state.collecting->size() + static_cast<std::size_t>(length) > MaxTextBytes)
        return Stop(state, "a text longer than " + std::to_string(MaxTextBytes) + " bytes");
    state.collecting->append(text, static_cast<std::size_t>(length));
}

// The list marks a national capital only in the note it gives its translators, which starts
// so; a county or state capital is said otherwise.
void XMLCALL Comment(void* data, const XML_Char* text) {
    auto& state = *static_cast<ParseState*>(data);
    if (state.open.empty() || state.open.back() != "city") return;
    std::string_view note = text;
    while (!note.empty() && (note.front() == ' ' || note.front() == '\n' || note.front() == '\t'))
        note.remove_prefix(1);
    if (note.starts_with("The capital of ")) state.city.capital = true;
}

// Entities could make a small file expand without bound; the list declares none.
void XMLCALL EntityDeclaration(void* data, const XML_Char* /*entityName*/, int /*isParameter*/,
                               const XML_Char* /*value*/, int /*valueLength*/,
                               const XML_Char* /*base*/, const XML_Char* /*systemId*/,
                               const XML_Char* /*publicId*/, const XML_Char* /*notation*/) {
    Stop(*static_cast<ParseState*>(data), "the file declares an entity, which no place list does");
}

}  // namespace

std::optional<LocationsList> ParseLocations(std::string_view xml, std::string& error) {
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"),
                                                                         &XML_ParserFree);
    if (!parser || xml.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "cannot be parsed";
        return std::nullopt;
    }
    ParseState state;
    state.parser = parser.get();
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), &StartElement, &EndElement);
    XML_SetCharacterDataHandler(parser.get(), &Characters);
    XML_SetCommentHandler(parser.get(), &Comment);
    XML_SetEntityDeclHandler(parser.get(), &EntityDeclaration);
    if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) !=
        XML_STATUS_OK) {
        error = !state.error.empty()
                    ? state.error
                    : Line(parser.get()) + ": " + XML_ErrorString(XML_GetErrorCode(parser.get()));
        return std::nullopt;
    }
    if (state.list.cities.empty()) {
        error = "holds no city";
        return std::nullopt;
    }
    return std::move(state.list);
}

}  // namespace places
