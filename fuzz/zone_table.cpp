// The time zone database's tables, zone1970.tab and zone.tab. A coordinate text is taken
// exactly when it is ISO 6709 as the tables write it, and then it is within the globe and
// reads back to itself; a row found for a zone names it in a line of its own, with its codes
// and coordinates from that line.
//
// The input is a zone name, a zero byte, then the table's text; the coordinates are tried on
// the zone name too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "site/zone_table.h"

namespace {

bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return !text.empty();
}

// The coordinates written back in the table's form, degrees and minutes, with seconds when
// the text had them.
std::string Written(const world::Place& place, bool seconds) {
    auto part = [seconds](double value, int degreeDigits) {
        const char sign = value < 0 ? '-' : '+';
        long total = std::lround(std::abs(value) * 3600);
        if (!seconds) total = total / 60 * 60;
        char text[16];
        if (seconds)
            std::snprintf(text, sizeof text, "%c%0*ld%02ld%02ld", sign, degreeDigits, total / 3600,
                          total / 60 % 60, total % 60);
        else
            std::snprintf(text, sizeof text, "%c%0*ld%02ld", sign, degreeDigits, total / 3600,
                          total / 60 % 60);
        return std::string(text);
    };
    return part(place.latitude, 2) + part(place.longitude, 3);
}

void CheckCoordinates(std::string_view text) {
    const std::optional<world::Place> place = vancal::ParseZoneCoordinates(text);
    // The two forms: ±DDMM±DDDMM and ±DDMMSS±DDDMMSS.
    const bool longForm = text.size() == 15;
    const bool shaped = (text.size() == 11 || longForm) && (text[0] == '+' || text[0] == '-') &&
                        (text[longForm ? 7 : 5] == '+' || text[longForm ? 7 : 5] == '-') &&
                        AllDigits(text.substr(1, longForm ? 6 : 4)) &&
                        AllDigits(text.substr(longForm ? 8 : 6));
    if (!shaped) {
        FUZZ_CHECK(!place);
        return;
    }
    if (!place) return;  // shaped, but a minute, a second or a degree out of range
    FUZZ_CHECK(place->latitude >= -90 && place->latitude <= 90);
    FUZZ_CHECK(place->longitude >= -180 && place->longitude <= 180);
    // "-0000" reads as 0, which writes back as "+0000".
    const std::string back = Written(*place, longForm);
    std::string expected(text);
    if (place->latitude == 0) expected[0] = '+';
    if (place->longitude == 0) expected[longForm ? 7 : 5] = '+';
    FUZZ_CHECK(back == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzz::Text(data, size);
    const std::string_view zone = fuzz::NextField(rest);
    CheckCoordinates(zone);
    const std::optional<vancal::ZoneRow> row = vancal::FindZoneRow(rest, zone);
    if (!row) return 0;
    FUZZ_CHECK(!zone.empty());
    FUZZ_CHECK(!row->countries.empty());
    // The row's line holds the zone as its own field, after a tab.
    const std::string field = "\t" + std::string(zone);
    const std::size_t at = rest.find(field);
    FUZZ_CHECK(at != std::string_view::npos);
    for (const std::string& country : row->countries) {
        FUZZ_CHECK(!country.empty());
        FUZZ_CHECK(rest.find(country) != std::string_view::npos);
    }
    FUZZ_CHECK(row->position.latitude >= -90 && row->position.latitude <= 90);
    FUZZ_CHECK(row->position.longitude >= -180 && row->position.longitude <= 180);
    return 0;
}
