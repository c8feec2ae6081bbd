// Prayer times in vancal-facts: one day's six times in a city, and the next prayer of today.
#pragma once

#include "platform/base/cp1256.h"
#include "prayer/prayer_times.h"
#include "texts/prayer_names.h"
#include "tools/facts/command.h"
#include "tools/facts/output.h"

namespace facts {

struct PrayerName {
    const char* key;  // the JSON name
    const platform::Cp1256Text<20>& name;
};

// In the order of the day: the JSON names beside the card's column headings.
inline constexpr PrayerName PrayerNames[6] = {
    {"fajr", vancal::PrayerTimeNames[0]},    {"sunrise", vancal::PrayerTimeNames[1]},
    {"dhuhr", vancal::PrayerTimeNames[2]},   {"asr", vancal::PrayerTimeNames[3]},
    {"maghrib", vancal::PrayerTimeNames[4]}, {"isha", vancal::PrayerTimeNames[5]},
};

// The time of PrayerNames[index].
const vancal::PrayerTime& TimeAt(const vancal::PrayerTimes& times, int index);

struct DayPrayers {
    int city;                 // a row of vancal::CityTable
    bool hijriFound;          // the day has a Hijri date
    std::int16_t hijriMonth;  // its month as shown, for the Ramadan rule; 0 when it has none
    vancal::PrayerTimes times;
};

// The day's times in the city; the Ramadan rule follows the Hijri month as shown under the
// moon-sighting adjustment `hijriAdjust` (-2 to 2).
DayPrayers ComputeDayPrayers(vancal::GregorianDate date, int city, std::int16_t hijriAdjust);

// The city's name, then one labelled line per time.
void WritePrayersLabelled(Output& out, const DayPrayers& prayers);
class JsonObject;
// The member "prayerTimes":{...} of a day's object.
void WritePrayersJson(JsonObject& day, const DayPrayers& prayers);
// Date, city, Hijri month used ("-" without one) and the card's prayer line in brackets.
void WritePrayersTsv(Output& out, vancal::GregorianDate date, const DayPrayers& prayers);
// The six times after the day's --tsv fields, Fajr first: a tab and "HH:MM" on the 24-hour
// clock for each.
void WritePrayersTsvTimes(Output& out, const DayPrayers& prayers);
// The next of the six times after `cityNow`, the city's own date and time of day (the next
// day's Fajr after Isha), with the minutes until it: "name HH:MM minutes", or one JSON
// object.
void WriteNextPrayer(Output& out, LocalTime cityNow, int city, std::int16_t hijriAdjust, bool json);

}  // namespace facts
