// A month at a glance in vancal-facts.
//
// The grid has one row per weekday, Saturday first, and one column per week. Each cell holds
// the day's number in the month's own calendar, "/", and its number in the other calendar;
// the weekday's name ends the row. This order reads in both kinds of terminal. One that
// shows each character left to right, or a bidirectional one set to left to right, shows the
// weeks in order from the left and the name at the right. One that takes a line's direction
// from its first letter sees the Arabic name and lays the row out right to left: the weeks run
// from the right edge towards the name at the left. The numbers of a cell keep their order
// either way, since a "/" between two digit runs joins them into one number; only the "-" of
// a day without a Hijri date, being no digit, goes to the left of the "/" in a right-to-left
// row. Every cell has the same width, so the columns line up from either edge; only the
// names, last on their rows, end unevenly, and a terminal that joins lam and alef into one
// cell moves nothing after them.
#include "tools/facts/month_grid.h"

#include <cstddef>
#include <string_view>

#include "tools/facts/json_writer.h"

namespace facts {
namespace {

using vancal::Month;
using vancal::MonthDay;
using vancal::MonthSpan;
using vancal::OwnMonthName;
using vancal::SpanMonthName;

const vancal::CalendarNameSet& Names = vancal::ConverterNameSet;

// A cell of five characters with the day's numbers at its right, as a left-to-right row
// shows them: "  1/2", " 12/3", "31/30", " 27/-"; five blanks for no day. A right-to-left row
// shows the same text at the cell's left, the numbers still in their order.
void WriteCell(Output& out, const Month& month, const MonthDay* day) {
    if (day == nullptr) {
        out.Text("     ");
        return;
    }
    const int own = month.OwnDay(*day);
    const bool otherFound = month.Hijri() || day->hijri.found;
    const int other = month.Hijri() ? day->gregorian.day : day->hijri.date.day;
    const std::size_t length = (own >= 10 ? 2 : 1) + 1 + (otherFound && other >= 10 ? 2 : 1);
    out.Text(std::string_view("  ", 5 - length));
    out.Number(own);
    out.Text("/");
    out.NumberOr(otherFound, other, "-");
}

}  // namespace

void WriteMonthGrid(Output& out, const MonthRequest& request) {
    const Month month = vancal::ComputeMonth(request);
    out.Name(OwnMonthName(month));
    out.Text(" ");
    out.Number(month.year);
    out.Text("\n");
    out.Text(vancal::SpansText(month));
    out.Text("\n\n");
    for (int weekday = 0; weekday < 7; ++weekday) {
        for (int week = 0; week < month.weekCount; ++week) {
            WriteCell(out, month, month.At(week, weekday));
            out.Text("  ");
        }
        out.Name(Names.WeekdayNames[weekday].c_str());
        out.Text("\n");
    }
}

// {"calendar":"gregorian" or "hijri","year","month","monthName","hijriAdjust",
//  "spans":[{"year","month","monthName"} for each month of the other calendar, in order],
//  "days":[{"date":"YYYY-MM-DD","weekday":0 Saturday to 6 Friday,"weekdayName",
//           "hijri":{"year","month","day"} or null outside the table} for each day],
//  "weeks":[[seven day numbers of the month's own calendar from Saturday, null for a day of
//            another month] for each week]}
void WriteMonthJson(Output& out, const MonthRequest& request) {
    const Month month = vancal::ComputeMonth(request);
    JsonObject object(out);
    object.Text("calendar", month.Hijri() ? "hijri" : "gregorian");
    object.Number("year", month.year);
    object.Number("month", month.month);
    object.Name("monthName", OwnMonthName(month));
    object.Number("hijriAdjust", month.hijriAdjust);

    JsonArray spans(object.Member("spans"));
    for (const MonthSpan& span : month.spans) {
        JsonObject item(spans.Next());
        item.Number("year", span.year);
        item.Number("month", span.month);
        item.Name("monthName", SpanMonthName(month, span));
        item.End();
    }
    spans.End();

    JsonArray days(object.Member("days"));
    for (const MonthDay& day : month.days) {
        const int weekday = vancal::WeekdayOf(day.dayNumber);
        JsonObject item(days.Next());
        item.Date("date", day.gregorian);
        item.Number("weekday", weekday);
        item.Name("weekdayName", Names.WeekdayNames[weekday].c_str());
        WriteHijriMember(item, day.hijri);
        item.End();
    }
    days.End();

    JsonArray weeks(object.Member("weeks"));
    for (int week = 0; week < month.weekCount; ++week) {
        JsonArray row(weeks.Next());
        for (int weekday = 0; weekday < 7; ++weekday) {
            const MonthDay* day = month.At(week, weekday);
            row.Next().NumberOr(day != nullptr, day != nullptr ? month.OwnDay(*day) : 0, "null");
        }
        row.End();
    }
    weeks.End();
    object.End();
    out.Text("\n");
}

}  // namespace facts
