// The month's timetable at a prayer site, composed as the page shows it.
#include "month/month_page.h"

#include <iterator>
#include <string_view>

#include "month/month_words.h"
#include "platform/base/cp1256.h"
#include "texts/method_labels.h"
#include "texts/prayer_names.h"

namespace vancal {
namespace {

using platform::AppendCp1256AsUtf8;

constexpr int RamadanMonth = 9;
constexpr int Friday = 6;  // WeekdayOf counts from Saturday

// "hh:mm" on the chosen clock, or the dash of a time that does not happen. A time that falls
// on the day before or after shows its own clock's hour.
std::string TimeText(const SiteDay& day, int index, PageClock clock) {
    if (!day.found[index]) return Utf8Words(NoTimeText);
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
std::string DateText(int day, const char* monthName, bool named) {
    std::string text = std::to_string(day);
    if (named) {
        text += ' ';
        AppendCp1256AsUtf8(text, monthName);
    }
    return text;
}

std::string SiteText(const Site& site) {
    if (site.place) return site.place->name;
    return platform::Cp1256ToUtf8(CityTable[site.city].name.view());
}

std::string MethodText(const Site& site) {
    std::string text = Utf8Words(MethodLabel);
    if (!site.place) {
        AppendCp1256AsUtf8(text, CityMethodText.view());
        return text;
    }
    const auto method = static_cast<std::size_t>(site.place->method);
    if (method < std::size(MethodLabels)) AppendCp1256AsUtf8(text, MethodLabels[method].view());
    AppendCp1256AsUtf8(text, site.place->madhab == world::Madhab::Hanafi ? HanafiAsrText.view()
                                                                         : ShafiAsrText.view());
    AppendCp1256AsUtf8(text, ZoneLabel.view());
    text += site.place->zone;
    return text;
}

}  // namespace

MonthPage ComposeMonthPage(const Site& site, const MonthRequest& request,
                           std::optional<GregorianDate> today, PageClock clock) {
    const Month month = ComputeMonth(request);
    const CalendarNameSet& names = ConverterNameSet;
    MonthPage page;
    AppendCp1256AsUtf8(page.title, OwnMonthName(month));
    page.title += ' ';
    page.title += std::to_string(month.year);
    page.subtitle = SpansText(month);
    page.site = SiteText(site);
    page.method = MethodText(site);

    page.headings[WeekdayColumn] = Utf8Words(WeekdayHeading);
    page.headings[GregorianColumn] = Utf8Words(GregorianHeading);
    page.headings[HijriColumn] = Utf8Words(HijriHeading);
    for (int i = 0; i < 6; ++i)
        page.headings[FirstTimeColumn + static_cast<std::size_t>(i)] =
            Utf8Words(PrayerTimeNames[i]);
    page.legend = {Utf8Words(FridayLegend), Utf8Words(RamadanLegend), Utf8Words(TodayLegend)};

    page.rows.reserve(month.days.size());
    for (const MonthDay& day : month.days) {
        const bool first = &day == &month.days.front();
        PageRow row;
        const int weekday = WeekdayOf(day.dayNumber);  // [0, 6], Saturday first
        AppendCp1256AsUtf8(row.cells[WeekdayColumn], names.WeekdayNames[weekday].view());
        // Only the other calendar's month changes within the page; the title names the own.
        const bool gregorianNamed = month.Hijri() && (first || day.gregorian.day == 1);
        row.cells[GregorianColumn] =
            DateText(day.gregorian.day, names.GregorianMonthNames[day.gregorian.month - 1].c_str(),
                     gregorianNamed);
        if (day.hijri.found) {
            const bool hijriNamed = !month.Hijri() && (first || day.hijri.date.day == 1);
            row.cells[HijriColumn] =
                DateText(day.hijri.date.day,
                         names.HijriMonthNames[day.hijri.date.month - 1].c_str(), hijriNamed);
        } else {
            row.cells[HijriColumn] = Utf8Words(NoHijriText);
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
