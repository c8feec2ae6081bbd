// A month at a glance in vancal-facts: a Gregorian or Hijri month as a grid of weeks, each
// day with its Gregorian and Hijri day numbers, or the same month as JSON.
#pragma once

#include <cstdint>

#include "tools/facts/output.h"

namespace facts {

enum class MonthCalendar { Gregorian, Hijri };

// A month to show: a Gregorian month of years 1 to 9999, or a Hijri month of the table
// (the caller checks), and the moon-sighting adjustment (-2 to 2) for its Hijri numbers.
struct MonthRequest {
    MonthCalendar calendar;
    std::int16_t year;
    std::int16_t month;  // 1 to 12
    std::int16_t hijriAdjust;
};

// The month as text: the heading lines, then the grid of weeks from Saturday to Friday.
void WriteMonthGrid(Output& out, const MonthRequest& request);
// The month as one JSON object on one line.
void WriteMonthJson(Output& out, const MonthRequest& request);

}  // namespace facts
