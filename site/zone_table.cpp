// Reading the tables of zones.
#include "site/zone_table.h"

#include <cstddef>

namespace vancal {
namespace {

// `count` decimal digits at the start of `text` as a number, taken off it.
std::optional<int> TakeDigits(std::string_view& text, std::size_t count) {
    if (text.size() < count) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(count);
    return value;
}

// One signed angle of `degreeDigits` digits, minutes and, with `seconds`, seconds.
std::optional<double> TakeAngle(std::string_view& text, std::size_t degreeDigits, bool seconds,
                                int most) {
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const double sign = text[0] == '-' ? -1.0 : 1.0;
    text.remove_prefix(1);
    const std::optional<int> degrees = TakeDigits(text, degreeDigits);
    const std::optional<int> minutes = TakeDigits(text, 2);
    const std::optional<int> second = seconds ? TakeDigits(text, 2) : std::optional<int>(0);
    if (!degrees || !minutes || !second || *minutes >= 60 || *second >= 60) return std::nullopt;
    const double angle = *degrees + *minutes / 60.0 + *second / 3600.0;
    if (angle > most) return std::nullopt;
    return sign * angle;
}

// The fields of a line between tabs.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

bool IsCountryCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

}  // namespace

std::optional<world::Place> ParseZoneCoordinates(std::string_view text) {
    // Latitude +DDMM or +DDMMSS, longitude +DDDMM or +DDDMMSS: 11 or 15 characters.
    if (text.size() != 11 && text.size() != 15) return std::nullopt;
    const bool seconds = text.size() == 15;
    const std::optional<double> latitude = TakeAngle(text, 2, seconds, 90);
    const std::optional<double> longitude = TakeAngle(text, 3, seconds, 180);
    if (!latitude || !longitude || !text.empty()) return std::nullopt;
    return world::Place{*latitude, *longitude};
}

std::optional<ZoneRow> FindZoneRow(std::string_view table, std::string_view zone) {
    // A row without a zone's name names no zone, and so is never the row of one.
    if (zone.empty()) return std::nullopt;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() < 3 || fields[2] != zone) continue;
        ZoneRow row;
        std::string_view codes = fields[0];
        while (true) {
            const std::size_t comma = codes.find(',');
            const std::string_view code = codes.substr(0, comma);
            if (!IsCountryCode(code)) return std::nullopt;
            row.countries.emplace_back(code);
            if (comma == std::string_view::npos) break;
            codes.remove_prefix(comma + 1);
        }
        const std::optional<world::Place> position = ParseZoneCoordinates(fields[1]);
        if (!position) return std::nullopt;
        row.position = *position;
        return row;
    }
    return std::nullopt;
}

}  // namespace vancal
