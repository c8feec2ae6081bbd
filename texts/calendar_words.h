// The names of the calendar, the prayers, the five cities and the methods in the user's
// language, for the companion, the month timetable and the command line's help. The card,
// the converter, the saver's dialogs and the data the programs write keep the engine's own
// Arabic names; the Arabic catalogue gives these words as the engine spells them, without
// the tatweel that stretches some of them on the card.
#pragma once

#include <string>

#include "prayer/world/world_times.h"

namespace vancal {

std::string WeekdayWord(int weekday);       // 0 Saturday … 6 Friday, as WeekdayOf counts
std::string GregorianMonthWord(int month);  // 1 to 12
std::string HijriMonthWord(int month);      // 1 to 12
std::string PrayerWord(int index);          // 0 Fajr … 5 Isha, as TimeIndex orders them
std::string CityWord(int city);             // a row of CityTable
std::string MethodWord(world::Method method);

}  // namespace vancal
