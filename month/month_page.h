// A month's timetable at a prayer site, as one printed page shows it: the title, the site and
// its method, and for each day its weekday, both dates and the six times on the site's clock,
// with Fridays, Ramadan and today marked. Every text is UTF-8, ready for drawing. No Qt.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "month/month_days.h"
#include "site/site.h"

namespace vancal {

// How the times are written: the card's 12-hour dial, which the columns make plain (Fajr
// before noon, Isha after it), or the 24-hour clock.
enum class PageClock { TwelveHourDial, TwentyFourHour };

// The page's columns in reading order, from the right as Arabic reads them: the weekday, the
// two dates, then the six times from Fajr to Isha.
enum PageColumn : std::size_t { WeekdayColumn, GregorianColumn, HijriColumn, FirstTimeColumn };
inline constexpr std::size_t PageColumnCount = FirstTimeColumn + 6;

struct PageRow {
    std::array<std::string, PageColumnCount> cells;
    bool friday = false;
    bool ramadan = false;  // the Hijri month shown, under the adjustment, is Ramadan
    bool today = false;
};

struct MonthPage {
    std::string title;     // the month and its year: "يناير 1995"
    std::string subtitle;  // the months of the other calendar it spans
    std::string site;      // the city or the place
    std::string method;    // how the times are worked out there, and on which clock
    std::array<std::string, PageColumnCount> headings;
    std::vector<PageRow> rows;          // one a day, in order
    std::array<std::string, 3> legend;  // what the Friday, Ramadan and today marks mean
    bool rightToLeft = true;            // as the texts' language reads
};

// The page of the month at the site. `today` is the site's own date, marked when the month
// holds it. A date cell names its month beside the first row and beside the first day of each
// month of the other calendar, whose months change within the page.
MonthPage ComposeMonthPage(const Site& site, const MonthRequest& request,
                           std::optional<GregorianDate> today, PageClock clock);

// The month after or before a Gregorian month: 1 year later at December's turn.
MonthRequest ShiftedMonth(const MonthRequest& request, int months);

}  // namespace vancal
