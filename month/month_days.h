// A month's days in both calendars: a Gregorian or a Hijri month, each day with its date in
// the other calendar, the months of the other calendar it spans, and where its days fall in
// weeks from Saturday. Pure, for the month grid of the command line and the month timetable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/calendar.h"

namespace vancal {

enum class MonthCalendar { Gregorian, Hijri };

// A month to show: a Gregorian month of years 1 to 9999, or a Hijri month of the table
// (the caller checks), and the moon-sighting adjustment (-2 to 2) for its Hijri numbers.
struct MonthRequest {
    MonthCalendar calendar;
    std::int16_t year;
    std::int16_t month;  // 1 to 12
    std::int16_t hijriAdjust;
};

// A day of the month in both calendars.
struct MonthDay {
    DayNumber dayNumber;
    GregorianDate gregorian;
    HijriDateResult hijri;  // as shown under the adjustment; not found outside the table
};

// A month of the other calendar that the month's days fall in.
struct MonthSpan {
    std::int16_t year, month;
    friend bool operator==(const MonthSpan&, const MonthSpan&) = default;
};

struct Month {
    MonthCalendar calendar;
    std::int16_t year, month, hijriAdjust;
    std::vector<MonthDay> days = {};    // consecutive day numbers
    std::vector<MonthSpan> spans = {};  // in order; the days without a Hijri date add none
    DayNumber firstSaturday = 0;        // the Saturday that starts the first week
    int weekCount = 0;

    bool Hijri() const { return calendar == MonthCalendar::Hijri; }
    // The day of the week `week` (0 the first) and weekday (0 Saturday), or null when that
    // day belongs to another month.
    const MonthDay* At(int week, int weekday) const;
    // The number of the day in the month's own calendar.
    int OwnDay(const MonthDay& day) const {
        return Hijri() ? day.hijri.date.day : day.gregorian.day;
    }
};

Month ComputeMonth(const MonthRequest& request);

// The names of the month's own calendar and of the other one, as the converter writes them
// (plain, without the card's tatweel), in code page 1256.
const char* OwnMonthName(const Month& month);
const char* SpanMonthName(const Month& month, const MonthSpan& span);
// The months of the other calendar, UTF-8, each year written once after its last month:
// "ذوالحجة 1447 – محرم 1448", "جماد الأخر – رجب 1448"; "-" when no day has one. The names
// are the converter's, or those `spanName` gives for a month number, 1 to 12, of the other
// calendar.
std::string SpansText(const Month& month);
std::string SpansText(const Month& month, std::string (*spanName)(int month));

}  // namespace vancal
