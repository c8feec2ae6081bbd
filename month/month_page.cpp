// The month's timetable at a prayer site, composed as the page shows it.
#include "month/month_page.h"

#include <iterator>
#include <string_view>

#include "month/month_words.h"
#include "texts/calendar_words.h"
#include "texts/translation.h"

namespace vancal {
namespace {

constexpr int RamadanMonth = 9;
constexpr int Friday = 6;  // WeekdayOf counts from Saturday

// "hh:mm" on the chosen clock, or the dash of a time that does not happen. A time that falls
// on the day before or after shows its own clock's hour.
std::string TimeText(const SiteDay& day, int index, PageClock clock) {
    if (!day.found[index]) return std::string(NoTimeText);
    const int minute = LocalMinuteOf(day, index);  // [0, 1440)
    int hour = minute / 60;                        // [0, 23]
    if (clock == PageClock::TwelveHourDial) hour = hour % 12 == 0 ? 12 : hour % 12;
    std::string text;
    text += static_cast<char>('0' + hour / 10);
    text += static_cast<char>('0' + hour % 10);
    text += ':';
    text += static_cast<char>('0' + minute % 60 / 10);
    text += static_cast<char>('0' + minute % 10);
    return text;
}

// A date cell: the day, and the month's name when the cell starts the page or the month.
std::string DateText(int day, const std::string& monthName, bool named) {
    std::string text = std::to_string(day);
    if (named) {
        text += ' ';
        text += monthName;
    }
    return text;
}

std::string SiteText(const Site& site) {
    if (site.place) return site.place->name;
    return CityWord(site.city);
}

std::string MethodText(const Site& site) {
    std::string text = Tr(MethodLabel);
    if (!site.place) {
        text += Tr(CityMethodText);
        return text;
    }
    text += MethodWord(site.place->method);
    text += Tr(site.place->madhab == world::Madhab::Hanafi ? HanafiAsrText : ShafiAsrText);
    text += Tr(ZoneLabel);
    text += site.place->zone;
    return text;
}

}  // namespace

MonthPage ComposeMonthPage(const Site& site, const MonthRequest& request,
                           std::optional<GregorianDate> today, PageClock clock) {
    const Month month = ComputeMonth(request);
    MonthPage page;
    page.title = month.Hijri() ? HijriMonthWord(month.month) : GregorianMonthWord(month.month);
    page.title += ' ';
    page.title += std::to_string(month.year);
    page.subtitle = SpansText(month, month.Hijri() ? GregorianMonthWord : HijriMonthWord);
    page.site = SiteText(site);
    page.method = MethodText(site);

    page.headings[WeekdayColumn] = Tr(WeekdayHeading);
    page.headings[GregorianColumn] = Tr(GregorianHeading);
    page.headings[HijriColumn] = Tr(HijriHeading);
    for (int i = 0; i < 6; ++i)
        page.headings[FirstTimeColumn + static_cast<std::size_t>(i)] = PrayerWord(i);
    page.legend = {Tr(FridayLegend), Tr(RamadanLegend), Tr(TodayLegend)};
    page.rightToLeft = TextsRightToLeft();

    page.rows.reserve(month.days.size());
    for (const MonthDay& day : month.days) {
        const bool first = &day == &month.days.front();
        PageRow row;
        const int weekday = WeekdayOf(day.dayNumber);  // [0, 6], Saturday first
        row.cells[WeekdayColumn] = WeekdayWord(weekday);
        // Only the other calendar's month changes within the page; the title names the own.
        const bool gregorianNamed = month.Hijri() && (first || day.gregorian.day == 1);
        row.cells[GregorianColumn] =
            DateText(day.gregorian.day, GregorianMonthWord(day.gregorian.month), gregorianNamed);
        if (day.hijri.found) {
            const bool hijriNamed = !month.Hijri() && (first || day.hijri.date.day == 1);
            row.cells[HijriColumn] =
                DateText(day.hijri.date.day, HijriMonthWord(day.hijri.date.month), hijriNamed);
        } else {
            row.cells[HijriColumn] = std::string(NoHijriText);
        }
        const SiteDay prayers = PrayerDay(site, day.gregorian);
        for (int i = 0; i < 6; ++i)
            row.cells[FirstTimeColumn + static_cast<std::size_t>(i)] = TimeText(prayers, i, clock);
        row.friday = weekday == Friday;
        row.ramadan = day.hijri.found && day.hijri.date.month == RamadanMonth;
        row.today = today && *today == day.gregorian;
        page.rows.push_back(std::move(row));
    }
    return page;
}

MonthRequest ShiftedMonth(const MonthRequest& request, int months) {
    const int index = request.year * 12 + (request.month - 1) + months;
    MonthRequest shifted = request;
    shifted.year = static_cast<std::int16_t>(index / 12);
    shifted.month = static_cast<std::int16_t>(index % 12 + 1);
    return shifted;
}

}  // namespace vancal
