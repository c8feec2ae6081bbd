// Prayer times in vancal-facts: one day's six times in a city, and the next prayer of today.
#pragma once

#include "prayer/prayer_times.h"
#include "tools/facts/facts_cli.h"
#include "tools/facts/output.h"

namespace facts {

struct DayPrayers {
    int city;                 // a row of vancal::CityTable
    bool hijriFound;          // the day has a Hijri date
    std::int16_t hijriMonth;  // its month, for the Ramadan rule; 0 when it has none
    vancal::PrayerTimes times;
};

DayPrayers ComputeDayPrayers(vancal::GregorianDate date, int city);

// The city's name, then one labelled line per time.
void WritePrayersLabelled(Output& out, const DayPrayers& prayers);
// A JSON member ,"prayerTimes":{...} to close a day's object with.
void WritePrayersJson(Output& out, const DayPrayers& prayers);
// Date, city, Hijri month used ("-" without one) and the card's prayer line in brackets.
void WritePrayersTsv(Output& out, vancal::GregorianDate date, const DayPrayers& prayers);
// The next of the six times after `cityNow`, the city's own date and time of day (the next
// day's Fajr after Isha), with the minutes until it: "name HH:MM minutes", or one JSON
// object.
void WriteNextPrayer(Output& out, LocalTime cityNow, int city, bool json);

}  // namespace facts
