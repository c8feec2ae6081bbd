// Prayer times as an iCalendar file.
#include "tools/facts/prayer_calendar.h"

namespace facts {

void WritePrayerCalendar(Output&, const PrayerCalendarRequest&) {}  // being written

}  // namespace facts
