// Prayer times for calendar programs: an iCalendar file (RFC 5545) with an event for each of
// the six times of each day of a range in one city.
#pragma once

#include <cstdint>
#include <ctime>

#include "engine/calendar.h"
#include "tools/facts/output.h"

namespace facts {

struct PrayerCalendarRequest {
    vancal::GregorianDate first, last;  // real dates, first <= last
    int city;                           // a row of vancal::CityTable
    std::int16_t hijriAdjust;           // -2 to 2, for the Ramadan rule
    std::time_t stamp;                  // the moment the file is made, for DTSTAMP
};

// The whole VCALENDAR, CRLF lines folded at 75 octets.
void WritePrayerCalendar(Output& out, const PrayerCalendarRequest& request);

}  // namespace facts
