// Zodiac signs, the months of the solar-Hijri year, and the solar-Hijri year number.
#include "engine/calendar.h"
#include "engine/day_index.h"

namespace vancal {

// Two rows per sign, one for each Gregorian month it touches; the names are the rows'
// entries in CalendarNameSet::ZodiacNames.
// clang-format off
constexpr ZodiacEntry ZodiacTable[ZodiacRowCount] = {
    /* 0 Aquarius */    {1, 21, 31, 0},
    /* 1 */             {2, 1, 19, 11},
    /* 2 Pisces */      {2, 20, 28, 0},
    /* 3 */             {3, 1, 20, 9},
    /* 4 Aries */       {3, 21, 31, 0},
    /* 5 */             {4, 1, 20, 11},
    /* 6 Taurus */      {4, 21, 30, 0},
    /* 7 */             {5, 1, 21, 10},
    /* 8 Gemini */      {5, 22, 31, 0},
    /* 9 */             {6, 1, 21, 10},
    /* 10 Cancer */     {6, 22, 30, 0},
    /* 11 */            {7, 1, 22, 9},
    /* 12 Leo */        {7, 23, 31, 0},
    /* 13 */            {8, 1, 22, 9},
    /* 14 Virgo */      {8, 23, 31, 0},
    /* 15 */            {9, 1, 22, 9},
    /* 16 Libra */      {9, 23, 30, 0},
    /* 17 */            {10, 1, 22, 8},
    /* 18 Scorpio */    {10, 23, 31, 0},
    /* 19 */            {11, 1, 21, 9},
    /* 20 Sagittarius */{11, 22, 30, 0},
    /* 21 */            {12, 1, 21, 9},
    /* 22 Capricorn */  {12, 22, 31, 0},
    /* 23 */            {1, 1, 20, 10},
};
// clang-format on

constexpr Name20 LeapPiscesName{u8"الحوت"};

namespace {

constexpr detail::DayIndex RowOfDay{ZodiacTable};

}  // namespace

ZodiacResult FindZodiacSign(std::int16_t month, std::int16_t day, std::int16_t februaryLength,
                            const CalendarNameSet& names) noexcept {
    if (februaryLength == 29) {
        // 29 February is Pisces' day 10, so March's days run on by one.
        if (month == 3 && day <= 20) {
            return {true, LeapPiscesName.c_str(), static_cast<std::int16_t>(day + 10)};
        }
        if (month == 2 && day == 29) return {true, LeapPiscesName.c_str(), 10};
    }
    const std::uint8_t r = RowOfDay.RowOf(month, day);
    if (r == detail::NoRow) return {false, nullptr, 0};
    const ZodiacEntry& row = ZodiacTable[r];
    return {true, names.ZodiacNames[r].c_str(),
            static_cast<std::int16_t>(row.signDaysBefore + (day - row.firstDay) + 1)};
}

std::int16_t SolarHijriYear(GregorianDate date) noexcept {
    // The year turns on 23 September, the first day of Libra. Years wrap at 16 bits.
    const bool afterTurn = date.month > 9 || (date.month == 9 && date.day > 22);
    return static_cast<std::int16_t>(date.year - (afterTurn ? 621 : 622));
}

}  // namespace vancal
