// The calendar engine: Gregorian day numbers, Hijri dates, star seasons, zodiac signs,
// the solar-Hijri year and the four seasons, all pure functions over constant tables.
//
// None of these functions validates its date or allocates; a lookup that can miss returns a
// found flag, and no input reads outside a table.
#pragma once

#include <cstdint>

#include "platform/base/cp1256.h"

namespace vancal {

// A name in a fixed 20-byte field: code page 1256, zero-terminated and zero-padded.
using Name20 = platform::Cp1256Text<20>;

// Julian Day Number of a civil day; consecutive days across the 1582 calendar switch have
// consecutive numbers.
using DayNumber = std::int32_t;

// The day number of 1 January 1970, where the system clock's seconds and days begin.
inline constexpr DayNumber UnixEpochDay = 2440588;

// Before 15 October 1582 a date of the Julian calendar, from then on a Gregorian one.
// There is no year zero: the year before 1 is -1.
struct GregorianDate {
    std::int16_t year;
    std::int16_t month;  // 1 to 12
    std::int16_t day;    // 1 to 31

    friend bool operator==(const GregorianDate&, const GregorianDate&) = default;
};

struct HijriDate {
    std::int16_t year;
    std::int16_t month;  // 1 Muharram to 12 Dhu al-Hijja
    std::int16_t day;    // 1 to 30

    friend bool operator==(const HijriDate&, const HijriDate&) = default;
};

// --- Day numbers and the Gregorian calendar -------------------------------------------------

DayNumber ToDayNumber(GregorianDate date) noexcept;
// The civil date of a day number, Julian before day 2299161 (15 October 1582): the inverse
// of ToDayNumber for every date from 1 January of year 1 to 31 December 9999.
GregorianDate FromDayNumber(DayNumber day) noexcept;
// 28 or 29; the Julian rule up to 1582, the Gregorian century rule after it.
std::int16_t FebruaryLength(std::int16_t year) noexcept;
// Days in a month of the year, February's from FebruaryLength; 0 for a month outside 1 to 12.
std::int16_t MonthLength(std::int16_t year, std::int16_t month) noexcept;
// 0 Saturday, 1 Sunday, ..., 6 Friday.
std::int16_t WeekdayOf(DayNumber day) noexcept;
// 1.0 on 1 January; whole numbers only. Months beyond 12 count the twelve months.
float DayOfYear(GregorianDate date) noexcept;
// The ten dates 5 to 14 October 1582 that the switch to the Gregorian calendar left out.
bool IsDroppedDay(GregorianDate date) noexcept;
// The civil date after a real date, 15 October 1582 after 4 October; the day after
// 31 December 9999 is 1 January of year 10000.
GregorianDate NextDay(GregorianDate date) noexcept;

// A date of the Gregorian calendar carried back before 1582, as other programs write every
// day. It has a year 0, the year before 1 (the Julian 1 and 2 January of year 1 fall in it).
struct ProlepticDate {
    std::int32_t year;
    std::int16_t month;  // 1 to 12
    std::int16_t day;    // 1 to 31

    friend bool operator==(const ProlepticDate&, const ProlepticDate&) = default;
};

// The proleptic Gregorian date of any day number.
ProlepticDate ProlepticDateOf(DayNumber day) noexcept;

// --- Hijri dates ---------------------------------------------------------------------------

struct HijriDateResult {
    bool found;      // false before 15 November 1849 and from 11 March 2100 on
    HijriDate date;  // all zero when not found

    friend bool operator==(const HijriDateResult&, const HijriDateResult&) = default;
};

HijriDateResult ToHijriDate(DayNumber day) noexcept;

// The first and the last day of the table: 1 Muharram 1266 and 29 Dhu al-Hijja 1523.
inline constexpr HijriDate FirstTableHijriDate{1266, 1, 1};
inline constexpr HijriDate LastTableHijriDate{1523, 12, 29};

struct DayNumberResult {
    bool found;     // false for a date that the table does not hold
    DayNumber day;  // 0 when not found

    friend bool operator==(const DayNumberResult&, const DayNumberResult&) = default;
};

// The day number of a Hijri date of the table, the inverse of ToHijriDate. A year outside
// the table, a month outside 1 to 12 or a day beyond its month's 29 or 30 is not found.
DayNumberResult FromHijriDate(HijriDate date) noexcept;
// Days in a month of the table, 29 or 30; 0 for a month that the table does not hold.
std::int16_t HijriMonthLength(std::int16_t year, std::int16_t month) noexcept;

// The moon-sighting adjustment: where the month is seen to begin a day or two away from the
// table, every Hijri date shown is that of the day number moved by this many days.
inline constexpr std::int16_t MinHijriAdjust = -2;
inline constexpr std::int16_t MaxHijriAdjust = 2;
// A stored adjustment as the programs take it: any value outside -2 to 2 is 0.
constexpr std::int16_t HijriAdjustOf(long stored) noexcept {
    return stored >= MinHijriAdjust && stored <= MaxHijriAdjust ? static_cast<std::int16_t>(stored)
                                                                : std::int16_t{0};
}
// The Hijri date shown for a day under an adjustment of -2 to 2.
inline HijriDateResult AdjustedHijriDate(DayNumber day, std::int16_t hijriAdjust) noexcept {
    return ToHijriDate(day + HijriAdjustOf(hijriAdjust));
}

// --- Star seasons --------------------------------------------------------------------------

struct StarSeasonResult {
    bool found;  // false for a day beyond its month's end
    const char* starName;
    std::int16_t dayInStar;
    const char* localSeasonName;
    std::int16_t dayInLocalSeason;
};

StarSeasonResult FindStarSeason(std::int16_t month, std::int16_t day,
                                std::int16_t februaryLength) noexcept;

// --- Zodiac signs and the solar-Hijri year -------------------------------------------------

// Rows of the zodiac's day table: two per sign, one for each Gregorian month it touches.
// A name set holds one sign name per row.
inline constexpr int ZodiacRowCount = 24;

// The names that differ between the saver and the converter.
struct CalendarNameSet {
    Name20 WeekdayNames[7];  // the saver's from Sunday, the converter's from Saturday
    Name20 GregorianMonthNames[12];
    Name20 HijriMonthNames[12];
    Name20 ZodiacNames[ZodiacRowCount];  // row for row with the zodiac table
};

extern const CalendarNameSet SaverNameSet;      // stretched with tatweel to fill the card
extern const CalendarNameSet ConverterNameSet;  // as the converter spells them, few stretched

struct ZodiacResult {
    bool found;  // false for a day beyond its month's end
    const char* zodiacName;
    std::int16_t dayInSign;
};

ZodiacResult FindZodiacSign(std::int16_t month, std::int16_t day, std::int16_t februaryLength,
                            const CalendarNameSet& names) noexcept;
// Changes on 23 September.
std::int16_t SolarHijriYear(GregorianDate date) noexcept;

// --- Day facts -----------------------------------------------------------------------------

// Spring from 21 March, summer from 21 June, autumn from 23 September, winter from
// 21 December. A month outside 1 to 12 gives winter.
const char* FourSeasonOf(std::int16_t month, std::int16_t day) noexcept;

// Everything the programs show about one day. The names point into constant tables; fields
// behind a cleared found flag hold null names and zero counts.
struct DayFacts {
    GregorianDate date;
    std::int16_t februaryLength;
    DayNumber dayNumber;
    std::int16_t weekday;  // 0 Saturday to 6 Friday
    bool hijriFound;
    HijriDate hijri;  // as shown, after the moon-sighting adjustment
    bool starFound;
    const char* starName;
    std::int16_t dayInStar;
    const char* localSeasonName;
    std::int16_t dayInLocalSeason;
    bool zodiacFound;
    const char* zodiacName;
    std::int16_t dayInSign;
    std::int16_t solarHijriYear;
    const char* season;
};

// `hijriAdjust` (-2 to 2) moves the Hijri date, and only that.
DayFacts ComputeDayFacts(GregorianDate date, const CalendarNameSet& names,
                         std::int16_t hijriAdjust = 0) noexcept;

}  // namespace vancal
