// A month at a glance in vancal-facts.
#include "tools/facts/month_grid.h"

namespace facts {

void WriteMonthGrid(Output&, const MonthRequest&) {}  // being written
void WriteMonthJson(Output&, const MonthRequest&) {}  // being written

}  // namespace facts
