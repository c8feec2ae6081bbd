// A month's days in both calendars.
#include "month/month_days.h"

#include <cstddef>

#include "platform/base/cp1256.h"

namespace vancal {

const MonthDay* Month::At(int week, int weekday) const {
    const DayNumber offset = firstSaturday + 7 * week + weekday - days.front().dayNumber;
    if (offset < 0 || offset >= static_cast<DayNumber>(days.size())) return nullptr;
    return &days[static_cast<std::size_t>(offset)];
}

Month ComputeMonth(const MonthRequest& request) {
    Month month{.calendar = request.calendar,
                .year = request.year,
                .month = request.month,
                .hijriAdjust = HijriAdjustOf(request.hijriAdjust)};
    auto add = [&month](DayNumber dayNumber, GregorianDate date) {
        month.days.push_back({dayNumber, date, AdjustedHijriDate(dayNumber, month.hijriAdjust)});
    };
    if (month.Hijri()) {
        // The days that show the Hijri month: those of the table moved back by the adjustment.
        const DayNumber first = FromHijriDate({month.year, month.month, 1}).day - month.hijriAdjust;
        const int length = HijriMonthLength(month.year, month.month);
        for (DayNumber day = first; day < first + length; ++day)
            add(day, FromDayNumber(day));
    } else {
        // Walked by civil days, as October 1582 skips ten dates.
        DayNumber day = ToDayNumber({month.year, month.month, 1});
        for (GregorianDate date{month.year, month.month, 1};
             date.year == month.year && date.month == month.month; date = NextDay(date), ++day)
            add(day, date);
    }

    for (const MonthDay& day : month.days) {
        MonthSpan span{};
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
    month.firstSaturday = firstDay - WeekdayOf(firstDay);
    month.weekCount = (month.days.back().dayNumber - month.firstSaturday) / 7 + 1;
    return month;
}

const char* OwnMonthName(const Month& month) {
    const CalendarNameSet& names = ConverterNameSet;
    return (month.Hijri() ? names.HijriMonthNames : names.GregorianMonthNames)[month.month - 1]
        .c_str();
}

const char* SpanMonthName(const Month& month, const MonthSpan& span) {
    const CalendarNameSet& names = ConverterNameSet;
    return (month.Hijri() ? names.GregorianMonthNames : names.HijriMonthNames)[span.month - 1]
        .c_str();
}

std::string SpansText(const Month& month) {
    return SpansText(month, nullptr);
}

std::string SpansText(const Month& month, std::string (*spanName)(int month)) {
    if (month.spans.empty()) return "-";
    std::string text;
    for (std::size_t i = 0; i < month.spans.size(); ++i) {
        const MonthSpan& span = month.spans[i];
        if (i > 0) text += " – ";
        if (spanName != nullptr)
            text += spanName(span.month);
        else
            platform::AppendCp1256AsUtf8(text, SpanMonthName(month, span));
        if (i + 1 == month.spans.size() || month.spans[i + 1].year != span.year) {
            text += ' ';
            text += std::to_string(span.year);
        }
    }
    return text;
}

}  // namespace vancal
