// The Hijri date of a day number, from the Hijri year table and its checks.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/calendar.h"
#include "engine/hijri_year_table.h"

namespace vancal {
namespace {

constexpr int YearLength(const HijriYearRecord& row) {
    int length = 0;
    for (const std::uint8_t flag : row.monthFlags)
        length += 29 + flag;
    return length;
}

// Days since 1 March of the astronomical year 0 in the proleptic Gregorian calendar, for
// checking the table's Gregorian columns with integers only.
constexpr std::int32_t GregorianSerial(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;                      // the table's years are all positive
    const int yearOfEra = y - era * 400;          // [0, 399]
    const int monthFromMarch = (month + 9) % 12;  // [0, 11]
    const int dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;  // [0, 365]
    return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
}

constexpr bool TableHoldsItsInvariants() {
    const std::int32_t serialOffset = HijriYearTable[0].muharramDay - GregorianSerial(1849, 11, 15);
    for (int k = 0; k < HijriYearCount; ++k) {
        const HijriYearRecord& row = HijriYearTable[k];
        if (row.hijriYear != 1266 + k) return false;
        for (const std::uint8_t flag : row.monthFlags) {
            if (flag > 1) return false;
        }
        const int length = YearLength(row);
        if (length != 354 && length != 355) return false;
        if (k + 1 < HijriYearCount && HijriYearTable[k + 1].muharramDay != row.muharramDay + length)
            return false;
        const std::int32_t serial =
            GregorianSerial(row.gregorianYear, row.gregorianMonth, row.gregorianDay);
        if (serial + serialOffset != row.muharramDay) return false;
        if (row.gregorianMonth < 1 || row.gregorianMonth > 12 || row.gregorianDay < 1 ||
            row.gregorianDay > 31)
            return false;
    }
    return true;
}

static_assert(HijriYearTable[0].muharramDay == 2396712);
static_assert(HijriYearTable[HijriYearCount - 1].muharramDay == 2488139);
static_assert(TableHoldsItsInvariants());

constexpr DayNumber FirstCoveredDay = HijriYearTable[0].muharramDay;
constexpr DayNumber EndOfCoveredDays = HijriYearTable[HijriYearCount - 1].muharramDay;

// Days before each month of each year: MonthStarts[k][m] for m = 0 to 12, the last being
// the year's length.
constexpr auto MonthStarts = [] {
    std::array<std::array<std::uint16_t, 13>, HijriYearCount> starts{};
    for (std::size_t k = 0; k < starts.size(); ++k) {
        for (std::size_t m = 0; m < 12; ++m) {
            starts[k][m + 1] =
                static_cast<std::uint16_t>(starts[k][m] + 29 + HijriYearTable[k].monthFlags[m]);
        }
    }
    return starts;
}();

constexpr int LastMonthLength = 29 + HijriYearTable[HijriYearCount - 2].monthFlags[11];
static_assert(LastTableHijriDate.year == HijriYearTable[HijriYearCount - 2].hijriYear &&
              LastTableHijriDate.month == 12 && LastTableHijriDate.day == LastMonthLength);
static_assert(FirstTableHijriDate.year == HijriYearTable[0].hijriYear);

// The row of a year of the table, or -1; the last row only closes the year before it.
constexpr int RowOf(std::int16_t year) {
    const int k = year - HijriYearTable[0].hijriYear;
    return k >= 0 && k < HijriYearCount - 1 ? k : -1;
}

}  // namespace

std::int16_t HijriMonthLength(std::int16_t year, std::int16_t month) noexcept {
    const int k = RowOf(year);
    if (k < 0 || month < 1 || month > 12) return 0;
    return static_cast<std::int16_t>(29 + HijriYearTable[k].monthFlags[month - 1]);
}

DayNumberResult FromHijriDate(HijriDate date) noexcept {
    const std::int16_t length = HijriMonthLength(date.year, date.month);
    if (date.day < 1 || date.day > length) return {false, 0};
    const int k = RowOf(date.year);
    const auto& starts = MonthStarts[static_cast<std::size_t>(k)];
    return {true, HijriYearTable[k].muharramDay + starts[static_cast<std::size_t>(date.month - 1)] +
                      date.day - 1};
}

HijriDateResult ToHijriDate(DayNumber day) noexcept {
    if (day < FirstCoveredDay || day >= EndOfCoveredDays) return {false, {0, 0, 0}};
    const std::int32_t sinceFirst = day - FirstCoveredDay;  // [0, 91426]

    // Every year has 354 or 355 days, so the year's row is sinceFirst / 355 or the next one.
    int k = sinceFirst / 355;  // [0, 257]
    if (HijriYearTable[k + 1].muharramDay <= day) ++k;
    const HijriYearRecord& row = HijriYearTable[k];
    const int offset = day - row.muharramDay;  // [0, 354]

    // Every month has 29 or 30 days, so the month is offset / 30 + 1 or the next one.
    const auto& starts = MonthStarts[static_cast<std::size_t>(k)];
    int month = offset / 30 + 1;  // [1, 12]
    if (offset >= starts[static_cast<std::size_t>(month)]) ++month;
    const int dayOfMonth = offset - starts[static_cast<std::size_t>(month - 1)] + 1;  // [1, 30]

    return {
        true,
        {row.hijriYear, static_cast<std::int16_t>(month), static_cast<std::int16_t>(dayOfMonth)}};
}

}  // namespace vancal
