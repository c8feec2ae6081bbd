// An index from month and day to the row of a day table, built when the program compiles.
// Internal to the engine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vancal::detail {

inline constexpr std::uint8_t NoRow = 0xFF;

// For each month and day (1 to 12, 1 to 31), the first row in table order whose month is
// the month and whose firstDay to lastDay holds the day: the row a scan of the table would
// take. Any other month or day finds no row, which the build checks: every row lies within
// those ranges.
class DayIndex {
  public:
    template <typename Row, std::size_t N>
    consteval explicit DayIndex(const Row (&table)[N]) {
        static_assert(N < NoRow, "row numbers fit a byte");
        for (auto& month : rows_)
            month.fill(NoRow);
        for (std::size_t r = N; r-- > 0;) {
            const Row& row = table[r];
            if (row.month < 1 || row.month > 12 || row.firstDay < 1 || row.lastDay > 31)
                throw "a row lies outside the calendar's months and days";
            for (int day = row.firstDay; day <= row.lastDay; ++day) {
                rows_[static_cast<std::size_t>(row.month)][static_cast<std::size_t>(day)] =
                    static_cast<std::uint8_t>(r);
            }
        }
    }

    // The row of the day, or NoRow.
    constexpr std::uint8_t RowOf(std::int16_t month, std::int16_t day) const {
        if (month < 1 || month > 12 || day < 1 || day > 31) return NoRow;
        return rows_[static_cast<std::size_t>(month)][static_cast<std::size_t>(day)];
    }

  private:
    std::array<std::array<std::uint8_t, 32>, 13> rows_{};
};

}  // namespace vancal::detail
