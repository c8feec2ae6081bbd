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
#include <vector>

#include "tools/facts/json_writer.h"

namespace facts {
namespace {

using vancal::DayNumber;
using vancal::GregorianDate;
using vancal::HijriDateResult;

const vancal::CalendarNameSet& Names = vancal::ConverterNameSet;

// A day of the month in both calendars.
struct MonthDay {
    DayNumber dayNumber;
    GregorianDate gregorian;
    HijriDateResult hijri;  // as shown under the adjustment; not found outside the table
};

// A month of the other calendar that the month's days fall in.
struct Span {
    std::int16_t year, month;
    friend bool operator==(const Span&, const Span&) = default;
};

// Everything both forms show: the month's days in order, and where they fall in weeks.
struct Month {
    MonthCalendar calendar;
    std::int16_t year, month, hijriAdjust;
    std::vector<MonthDay> days = {};  // consecutive day numbers
    std::vector<Span> spans = {};     // in order; the days without a Hijri date add none
    DayNumber firstSaturday = 0;      // the Saturday that starts the first week
    int weekCount = 0;

    bool Hijri() const { return calendar == MonthCalendar::Hijri; }
    // The day of the week `week` (0 the first) and weekday (0 Saturday), or null when that
    // day belongs to another month.
    const MonthDay* At(int week, int weekday) const {
        const DayNumber offset = firstSaturday + 7 * week + weekday - days.front().dayNumber;
        if (offset < 0 || offset >= static_cast<DayNumber>(days.size())) return nullptr;
        return &days[static_cast<std::size_t>(offset)];
    }
    // The number of the day in the month's own calendar.
    int OwnDay(const MonthDay& day) const {
        return Hijri() ? day.hijri.date.day : day.gregorian.day;
    }
};

Month ComputeMonth(const MonthRequest& request) {
    Month month{.calendar = request.calendar,
                .year = request.year,
                .month = request.month,
                .hijriAdjust = vancal::HijriAdjustOf(request.hijriAdjust)};
    auto add = [&month](DayNumber dayNumber, GregorianDate date) {
        month.days.push_back(
            {dayNumber, date, vancal::AdjustedHijriDate(dayNumber, month.hijriAdjust)});
    };
    if (month.Hijri()) {
        // The days that show the Hijri month: those of the table moved back by the adjustment.
        const DayNumber first =
            vancal::FromHijriDate({month.year, month.month, 1}).day - month.hijriAdjust;
        const int length = vancal::HijriMonthLength(month.year, month.month);
        for (DayNumber day = first; day < first + length; ++day)
            add(day, vancal::FromDayNumber(day));
    } else {
        // Walked by civil days, as October 1582 skips ten dates.
        DayNumber day = vancal::ToDayNumber({month.year, month.month, 1});
        for (GregorianDate date{month.year, month.month, 1};
             date.year == month.year && date.month == month.month;
             date = vancal::NextDay(date), ++day)
            add(day, date);
    }

    for (const MonthDay& day : month.days) {
        Span span{};
        if (month.Hijri()) {
            span = {day.gregorian.year, day.gregorian.month};
        } else if (day.hijri.found) {
            span = {day.hijri.date.year, day.hijri.date.month};
        } else {
            continue;
        }
        if (month.spans.empty() || !(month.spans.back() == span)) month.spans.push_back(span);
    }

    const DayNumber firstDay = month.days.front().dayNumber;
    month.firstSaturday = firstDay - vancal::WeekdayOf(firstDay);
    month.weekCount = (month.days.back().dayNumber - month.firstSaturday) / 7 + 1;
    return month;
}

const char* OwnMonthName(const Month& month) {
    return (month.Hijri() ? Names.HijriMonthNames : Names.GregorianMonthNames)[month.month - 1]
        .c_str();
}

const char* SpanMonthName(const Month& month, const Span& span) {
    return (month.Hijri() ? Names.GregorianMonthNames : Names.HijriMonthNames)[span.month - 1]
        .c_str();
}

// The months of the other calendar, each year written once after its last month:
// "ذوالحجة 1447 – محرم 1448", "جماد الأخر – رجب 1448"; "-" when no day has one.
void WriteSpans(Output& out, const Month& month) {
    if (month.spans.empty()) {
        out.Text("-");
        return;
    }
    for (std::size_t i = 0; i < month.spans.size(); ++i) {
        const Span& span = month.spans[i];
        if (i > 0) out.Text(" – ");
        out.Name(SpanMonthName(month, span));
        if (i + 1 == month.spans.size() || month.spans[i + 1].year != span.year) {
            out.Text(" ");
            out.Number(span.year);
        }
    }
}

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
    const Month month = ComputeMonth(request);
    out.Name(OwnMonthName(month));
    out.Text(" ");
    out.Number(month.year);
    out.Text("\n");
    WriteSpans(out, month);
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
    const Month month = ComputeMonth(request);
    JsonObject object(out);
    object.Text("calendar", month.Hijri() ? "hijri" : "gregorian");
    object.Number("year", month.year);
    object.Number("month", month.month);
    object.Name("monthName", OwnMonthName(month));
    object.Number("hijriAdjust", month.hijriAdjust);

    JsonArray spans(object.Member("spans"));
    for (const Span& span : month.spans) {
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
