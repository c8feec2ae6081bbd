// The star-season calendar: 28 stars grouped into twelve local seasons, fixed to the
// Gregorian month and day.
#include "engine/calendar.h"
#include "engine/day_index.h"
#include "engine/star_season_table.h"

namespace vancal {
namespace {

// 29 February: day 7 of the star of the first leap-year March row, day 20 of its local
// season; 1 March goes on with day 8 and day 21 of the same row.
constexpr const StarSeasonEntry& LeapDayRow = LeapMarchStarRows[0];
constexpr std::int16_t LeapDayInStar = 7;
constexpr std::int16_t LeapDayInLocalSeason = 20;

constexpr detail::DayIndex RowOfDay{StarSeasonTable};

StarSeasonResult FromRow(const StarSeasonEntry& row, std::int16_t day) {
    const int intoRow = day - row.firstDay;  // [0, 30]
    return {true, row.starName.c_str(), static_cast<std::int16_t>(row.starDaysBefore + intoRow + 1),
            row.localSeasonName.c_str(),
            static_cast<std::int16_t>(row.seasonDaysBefore + intoRow + 1)};
}

}  // namespace

StarSeasonResult FindStarSeason(std::int16_t month, std::int16_t day,
                                std::int16_t februaryLength) noexcept {
    if (februaryLength == 29) {
        if (month == 2 && day == 29) {
            return {true, LeapDayRow.starName.c_str(), LeapDayInStar,
                    LeapDayRow.localSeasonName.c_str(), LeapDayInLocalSeason};
        }
        if (month == 3 && day <= 20) {
            for (const StarSeasonEntry& row : LeapMarchStarRows) {
                if (row.firstDay <= day && day <= row.lastDay) return FromRow(row, day);
            }
            return {false, nullptr, 0, nullptr, 0};
        }
    }
    const std::uint8_t r = RowOfDay.RowOf(month, day);
    if (r == detail::NoRow) return {false, nullptr, 0, nullptr, 0};
    return FromRow(StarSeasonTable[r], day);
}

}  // namespace vancal
