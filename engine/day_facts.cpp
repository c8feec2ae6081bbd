// The engine's front door: everything the programs show about one day.
#include "engine/calendar.h"

namespace vancal {

const char* FourSeasonOf(std::int16_t month, std::int16_t day) noexcept {
    enum Season { Winter, Spring, Summer, Autumn };
    // A negative day, read as unsigned, lies after every turning day.
    const auto unsignedDay = static_cast<std::uint16_t>(day);
    Season season = Winter;
    switch (month) {
        case 1: case 2: season = Winter; break;
        case 3: season = unsignedDay > 20 ? Spring : Winter; break;
        case 4: case 5: season = Spring; break;
        case 6: season = unsignedDay > 20 ? Summer : Spring; break;
        case 7: case 8: season = Summer; break;
        case 9: season = unsignedDay > 22 ? Autumn : Summer; break;
        case 10: case 11: season = Autumn; break;
        case 12: season = unsignedDay > 20 ? Winter : Autumn; break;
        default: season = Winter; break;
    }
    return FourSeasonNames[season].c_str();
}

DayFacts ComputeDayFacts(GregorianDate date, const CalendarNameSet& names) noexcept {
    DayFacts facts{};
    facts.date = date;
    facts.februaryLength = FebruaryLength(date.year);
    facts.dayNumber = ToDayNumber(date);
    facts.weekday = WeekdayOf(facts.dayNumber);

    const HijriDateResult hijri = ToHijriDate(facts.dayNumber);
    facts.hijriFound = hijri.found;
    facts.hijri = hijri.date;

    const StarSeasonResult star = FindStarSeason(date.month, date.day, facts.februaryLength);
    facts.starFound = star.found;
    facts.starName = star.starName;
    facts.dayInStar = star.dayInStar;
    facts.localSeasonName = star.localSeasonName;
    facts.dayInLocalSeason = star.dayInLocalSeason;

    const ZodiacResult zodiac = FindZodiacSign(date.month, date.day, facts.februaryLength, names);
    facts.zodiacFound = zodiac.found;
    facts.zodiacName = zodiac.zodiacName;
    facts.dayInSign = zodiac.dayInSign;
    if (zodiac.found) facts.solarHijriYear = SolarHijriYear(date);

    facts.season = FourSeasonOf(date.month, date.day);
    return facts;
}

}  // namespace vancal
