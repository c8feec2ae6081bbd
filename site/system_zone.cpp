// Finding the system's zone and reading the tables of zones.
#include "site/system_zone.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "places/data_file.h"

namespace vancal {
namespace {

// The tables hold some 400 lines: a file far larger is not one of them.
constexpr std::size_t MostTableBytes = 1 << 20;

// The part of a path after its last "zoneinfo/" folder, else the path when it is already a
// zone's name (relative, with no "." or ".." in it); empty otherwise.
std::string ZoneOfPath(std::string_view path) {
    constexpr std::string_view Folder = "zoneinfo/";
    const std::size_t at = path.rfind(Folder);
    if (at != std::string_view::npos)
        path.remove_prefix(at + Folder.size());
    else if (!path.empty() && path[0] == '/')
        return {};
    if (path.empty() || path.find("..") != std::string_view::npos ||
        path.find("./") != std::string_view::npos)
        return {};
    for (const char c : path) {
        if (c <= ' ' || c == ',' || c == '<') return {};  // a POSIX rule, such as "EST5EDT,M3"
    }
    return std::string(path);
}

std::string FirstLine(const char* file) {
    std::string contents, error;
    if (places::ReadDataFile(file, 4096, contents, error) != places::ReadResult::Read) return {};
    return contents.substr(0, contents.find('\n'));
}

}  // namespace

std::string SystemZoneName(const char* localtime, const char* timezoneFile) {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0')
        return ZoneOfPath(*tz == ':' ? tz + 1 : tz);
    std::error_code error;
    const std::filesystem::path link = std::filesystem::read_symlink(localtime, error);
    if (!error) {
        std::string zone = ZoneOfPath(link.string());
        if (!zone.empty()) return zone;
    }
    return ZoneOfPath(FirstLine(timezoneFile));
}

std::optional<ZoneRow> ReadZoneRow(std::string_view zone) {
    const char* folder = std::getenv("TZDIR");
    const std::string tables =
        folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo";
    for (const char* table : {"/zone1970.tab", "/zone.tab"}) {
        std::string contents, error;
        if (places::ReadDataFile(tables + table, MostTableBytes, contents, error) !=
            places::ReadResult::Read)
            continue;
        if (std::optional<ZoneRow> row = FindZoneRow(contents, zone)) return row;
    }
    return std::nullopt;
}

}  // namespace vancal
