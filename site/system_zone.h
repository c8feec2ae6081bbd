// The time zone the system's clock keeps, and its row in the time zone database's tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "site/zone_table.h"

namespace vancal {

// The zone's name: TZ when it names a zone (":Europe/London", "Europe/London", or a file
// below a "zoneinfo/" folder), else the file below "zoneinfo/" that `localtime` links to,
// else the first line of `timezoneFile`. Empty when none of them names one.
std::string SystemZoneName(const char* localtime = "/etc/localtime",
                           const char* timezoneFile = "/etc/timezone");

// The row of `zone` in zone1970.tab, else in zone.tab, which still keeps a row for each
// country's own zone that the first folds into a neighbour's (Asia/Kuwait, Europe/Amsterdam):
// the tables of TZDIR when it is set, else of /usr/share/zoneinfo. Nothing when neither
// names the zone or they cannot be read.
std::optional<ZoneRow> ReadZoneRow(std::string_view zone);

}  // namespace vancal
