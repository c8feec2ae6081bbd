// Zodiac signs, the months of the solar-Hijri year, and the solar-Hijri year number.
#include "engine/calendar.h"
#include "engine/day_index.h"
#include "engine/zodiac_table.h"

namespace vancal {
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
