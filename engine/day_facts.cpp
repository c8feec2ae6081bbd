// The engine's front door: everything the programs show about one day.
#include "engine/calendar.h"
#include "engine/four_season_table.h"

namespace vancal {

namespace {

// The values index FourSeasonNames, so their order must match that table's.
enum Season { Winter, Spring, Summer, Autumn };

// A month's season up to and including its turning day, and after it.
struct MonthSeasons {
    Season until;
    // The last day that still takes `until`. A month without a change has 31 here, which no real
    // day exceeds.
    std::uint16_t turningDay;
    Season after;
};

// clang-format off
constexpr MonthSeasons SeasonsOfMonth[12] = {
    /* 1 */ {Winter, 31, Winter},  /* 2 */ {Winter, 31, Winter},  /* 3 */ {Winter, 20, Spring},
    /* 4 */ {Spring, 31, Spring},  /* 5 */ {Spring, 31, Spring},  /* 6 */ {Spring, 20, Summer},
    /* 7 */ {Summer, 31, Summer},  /* 8 */ {Summer, 31, Summer},  /* 9 */ {Summer, 22, Autumn},
    /* 10 */ {Autumn, 31, Autumn}, /* 11 */ {Autumn, 31, Autumn}, /* 12 */ {Autumn, 20, Winter},
};
// clang-format on

}  // namespace

const char* FourSeasonOf(std::int16_t month, std::int16_t day) noexcept {
    // Must come before the lookup, since month - 1 would otherwise index outside the twelve rows.
    if (month < 1 || month > 12) return FourSeasonNames[Winter].c_str();
    const MonthSeasons& seasons = SeasonsOfMonth[month - 1];
    // The day compares unsigned: a negative day lies after every turning day.
    const auto unsignedDay = static_cast<std::uint16_t>(day);
    // 20 March is not above 20 and stays winter, while 21 March gives spring. Day 0 takes `until`;
    // day -1 becomes 65535 and takes `after`.
    return FourSeasonNames[unsignedDay > seasons.turningDay ? seasons.after : seasons.until]
        .c_str();
}

DayFacts ComputeDayFacts(GregorianDate date, const CalendarNameSet& names,
                         std::int16_t hijriAdjust) noexcept {
    // Zeroes every field, which solarHijriYear relies on when the zodiac lookup misses.
    DayFacts facts{};
    facts.date = date;
    facts.februaryLength = FebruaryLength(date.year);
    facts.dayNumber = ToDayNumber(date);
    facts.weekday = WeekdayOf(facts.dayNumber);

    // The shifted day can leave the Hijri table although the date itself is in it: day 2396712
    // with -1 looks up 2396711 and is not found.
    const HijriDateResult hijri = AdjustedHijriDate(facts.dayNumber, hijriAdjust);
    facts.hijriFound = hijri.found;
    facts.hijri = hijri.date;

    // Needs februaryLength set above: 29 selects the leap-year rows for 1 to 20 March and admits
    // 29 February.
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
    // For 30 February no sign is found, so the year stays 0.
    if (zodiac.found) facts.solarHijriYear = SolarHijriYear(date);

    facts.season = FourSeasonOf(date.month, date.day);
    return facts;
}

}  // namespace vancal
