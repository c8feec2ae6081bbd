// world-prayer-cases: the six times of each place-day read from standard input, for
// bench/adhan_agreement.sh to set beside the npm package adhan.
//
// Each input line: LAT LON ZONE YYYY-MM-DD METHOD MADHAB RULE (the names of world_times.h).
// Each output line: the days between the local date and the UT day whose sun it reads, the
// Hijri month of the Ramadan rule, then the six times as minutes since 1970-01-01 00:00 UTC,
// "-" for a time that does not happen; "unknown-zone" alone for a zone we do not know.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "prayer/world/world_times.h"

namespace {

using vancal::UnixEpochDay;

// The same choice of the sun's day as ComputeDayTimes makes, for the other program to read
// the same day's sun.
int SolarDayShift(const world::Place& place, const world::Zone& zone, vancal::DayNumber day) {
    const std::int64_t localNoon = (std::int64_t{day} - UnixEpochDay) * 86400 + 43200;
    const double lead = zone.OffsetAt(localNoon) / 3600.0 - place.longitude / 15.0;
    return -static_cast<int>(std::lround(lead / 24));
}

}  // namespace

int main() {
    std::map<std::string, world::Zone> zones;
    std::string line;
    int lineNumber = 0;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        std::istringstream in(line);
        world::Place place{};
        std::string zoneName, date, method, madhab, rule;
        if (!(in >> place.latitude >> place.longitude >> zoneName >> date >> method >> madhab >>
              rule)) {
            std::fprintf(stderr, "line %d: expected LAT LON ZONE DATE METHOD MADHAB RULE\n",
                         lineNumber);
            return 2;
        }
        auto found = zones.find(zoneName);
        if (found == zones.end()) {
            const std::optional<world::Zone> zone = world::Zone::Named(zoneName);
            if (!zone) {
                // A zone newer than the tz data we read: the line is left out.
                std::cout << "unknown-zone\n";
                continue;
            }
            found = zones.emplace(zoneName, *zone).first;
        }
        int year = 0, month = 0, day = 0;
        world::Settings settings;
        const auto m = world::MethodNamed(method);
        const auto h = world::MadhabNamed(madhab);
        const auto r = world::HighLatitudeRuleNamed(rule);
        if (std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day) != 3 || !m || !h || !r) {
            std::fprintf(stderr, "line %d: bad date, method, madhab or rule\n", lineNumber);
            return 2;
        }
        settings.method = *m;
        settings.madhab = *h;
        settings.highLatitude = *r;
        const vancal::GregorianDate gregorian{static_cast<std::int16_t>(year),
                                              static_cast<std::int16_t>(month),
                                              static_cast<std::int16_t>(day)};
        const world::DayTimes times =
            world::ComputeDayTimes(place, found->second, gregorian, settings);
        std::cout << SolarDayShift(place, found->second, vancal::ToDayNumber(gregorian)) << ' '
                  << times.hijriMonth;
        for (const world::Time& time : times.times) {
            if (time.found) {
                std::cout << ' ' << time.utcMinute;
            } else {
                std::cout << " -";
            }
        }
        std::cout << '\n';
    }
    return 0;
}
