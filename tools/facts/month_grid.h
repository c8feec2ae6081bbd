// A month at a glance in vancal-facts: a Gregorian or Hijri month as a grid of weeks, each
// day with its Gregorian and Hijri day numbers, or the same month as JSON.
#pragma once

#include "month/month_days.h"
#include "tools/facts/output.h"

namespace facts {

using vancal::MonthCalendar;
using vancal::MonthRequest;

// The month as text: the heading lines, then the grid of weeks from Saturday to Friday.
void WriteMonthGrid(Output& out, const MonthRequest& request);
// The month as one JSON object on one line.
void WriteMonthJson(Output& out, const MonthRequest& request);

}  // namespace facts
