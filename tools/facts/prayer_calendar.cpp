// Prayer times as an iCalendar file.
#include "tools/facts/prayer_calendar.h"

#include <cstddef>

#include "platform/base/cp1256.h"
#include "tools/facts/city_clock.h"
#include "tools/facts/prayer_report.h"

namespace facts {
namespace {

using vancal::DayNumber;

constexpr std::size_t MaxLineOctets = 75;

// The first day on which Asia/Riyadh keeps UTC+3; before it the zone database has local
// mean time, +03:06:52, which the card's times of UTC+3 do not follow.
constexpr vancal::GregorianDate FixedOffsetSince{1947, 3, 14};
constexpr long CityOffsetMinutes = CityZoneFallbackSeconds / 60;
constexpr long MinutesPerDay = 24L * 60;
constexpr DayNumber UnixEpochDayNumber = 2440588;  // 1 January 1970

constexpr platform::Cp1256Text CalendarTitle{u8"مواقيت الصلاة في "};
constexpr platform::Cp1256Text PrayerCategory{u8"صلاة"};
constexpr platform::Cp1256Text SunriseCategory{u8"شروق الشمس"};
constexpr platform::Cp1256Text NoPrayerNote{u8"ليس وقت صلاة"};
constexpr platform::Cp1256Text CityDateSeparator{u8"، "};
constexpr platform::Cp1256Text HijriEra{u8" هـ"};

// The cities' zone as the database has it: local mean time until the midnight that began
// 14 March 1947, UTC+3 from then on, with no daylight saving time.
constexpr std::string_view ZoneLines =
    "BEGIN:VTIMEZONE\r\n"
    "TZID:Asia/Riyadh\r\n"
    "BEGIN:STANDARD\r\n"
    "DTSTART:19470314T000000\r\n"
    "TZOFFSETFROM:+030652\r\n"
    "TZOFFSETTO:+0300\r\n"
    "TZNAME:+03\r\n"
    "END:STANDARD\r\n"
    "END:VTIMEZONE\r\n";

// The value with `width` digits, zeros in front; the values are never negative.
void AppendDigits(std::string& line, long value, int width) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 12);
    for (int i = count; i < width; ++i)
        line += '0';
    while (count > 0)
        line += digits[--count];
}

// YYYYMMDDTHHMMSS of a day and a time of it, the seconds given.
void AppendDateTime(std::string& line, DayNumber day, long secondOfDay) {
    // iCalendar writes every day in the Gregorian calendar, also before October 1582.
    const vancal::ProlepticDate date = vancal::ProlepticDateOf(day);
    AppendDigits(line, date.year, 4);
    AppendDigits(line, date.month, 2);
    AppendDigits(line, date.day, 2);
    line += 'T';
    AppendDigits(line, secondOfDay / 3600, 2);
    AppendDigits(line, secondOfDay / 60 % 60, 2);
    AppendDigits(line, secondOfDay % 60, 2);
}

// The civil date as vancal names it, YYYYMMDD, for the UIDs.
void AppendCivilDate(std::string& line, vancal::GregorianDate date) {
    AppendDigits(line, date.year, 4);
    AppendDigits(line, date.month, 2);
    AppendDigits(line, date.day, 2);
}

void AppendStamp(std::string& line, std::time_t stamp) {
    const long long seconds = stamp;
    long long days = seconds / 86400;
    long long secondOfDay = seconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    AppendDateTime(line, static_cast<DayNumber>(days + UnixEpochDayNumber),
                   static_cast<long>(secondOfDay));
    line += 'Z';
}

// The DTSTART of a time `minutes` after the start of `day` on the cities' clock of UTC+3.
void AppendStart(std::string& line, DayNumber day, long minutes, bool fixedOffset) {
    if (fixedOffset) {
        line += "DTSTART;TZID=Asia/Riyadh:";
    } else {
        line += "DTSTART:";
        minutes -= CityOffsetMinutes;
    }
    long dayShift = minutes / MinutesPerDay;
    minutes %= MinutesPerDay;
    if (minutes < 0) {
        minutes += MinutesPerDay;
        --dayShift;
    }
    AppendDateTime(line, static_cast<DayNumber>(day + dayShift), minutes * 60);
    if (!fixedOffset) line += 'Z';
}

// "city، day month year هـ", without the Hijri date on a day the table does not hold.
void AppendCityAndHijriDate(std::string& line, int city, const vancal::HijriDateResult& hijri) {
    AppendCalendarText(line, vancal::CityTable[city].name.view());
    if (!hijri.found) return;
    AppendCalendarText(line, CityDateSeparator.view());
    AppendDigits(line, hijri.date.day, 1);
    line += ' ';
    AppendCalendarText(line, vancal::ConverterNameSet.HijriMonthNames[hijri.date.month - 1].view());
    line += ' ';
    AppendDigits(line, hijri.date.year, 1);
    AppendCalendarText(line, HijriEra.view());
}

// The writer of the file's events, with one line buffer for them all.
class CalendarWriter {
  public:
    CalendarWriter(Output& out, const PrayerCalendarRequest& request)
        : out_(out), request_(request), fixedSince_(vancal::ToDayNumber(FixedOffsetSince)) {
        line_.reserve(256);
        AppendStamp(stamp_, request.stamp);
        uidTail_ = "-city";
        AppendDigits(uidTail_, request.city, 1);
        uidTail_ += "@vancal-facts.invalid";
    }

    void Header() {
        out_.Text(
            "BEGIN:VCALENDAR\r\n"
            "VERSION:2.0\r\n"
            "PRODID:-//vancal//vancal-facts prayer times//AR\r\n"
            "CALSCALE:GREGORIAN\r\n");
        line_ = "X-WR-CALNAME:";
        AppendCalendarText(line_, CalendarTitle.view());
        AppendCalendarText(line_, vancal::CityTable[request_.city].name.view());
        WriteFoldedLine(out_, line_);
        out_.Text("X-WR-TIMEZONE:Asia/Riyadh\r\n");
        out_.Text(ZoneLines);
    }

    void Day(vancal::GregorianDate date) {
        const DayNumber day = vancal::ToDayNumber(date);
        const DayPrayers prayers = ComputeDayPrayers(date, request_.city, request_.hijriAdjust);
        const vancal::HijriDateResult hijri = vancal::AdjustedHijriDate(day, request_.hijriAdjust);
        int minutes[6];
        MinutesOfDay(prayers.times, minutes);
        for (int i = 0; i < 6; ++i) {
            const bool sunrise = i == SunriseIndex;
            out_.Text("BEGIN:VEVENT\r\n");
            line_ = "UID:";
            AppendCivilDate(line_, date);
            line_ += '-';
            line_ += PrayerNames[i].key;
            line_ += uidTail_;
            WriteFoldedLine(out_, line_);
            out_.Text("DTSTAMP:");
            out_.Text(stamp_);
            out_.Text("\r\n");
            line_.clear();
            AppendStart(line_, day, minutes[i], day >= fixedSince_);
            WriteFoldedLine(out_, line_);
            line_ = "SUMMARY:";
            AppendCalendarText(line_, PrayerNames[i].name.view());
            WriteFoldedLine(out_, line_);
            line_ = "DESCRIPTION:";
            if (sunrise) {
                AppendCalendarText(line_, NoPrayerNote.view());
                AppendCalendarText(line_, "\n");
            }
            AppendCityAndHijriDate(line_, request_.city, hijri);
            WriteFoldedLine(out_, line_);
            line_ = "CATEGORIES:";
            AppendCalendarText(line_, sunrise ? SunriseCategory.view() : PrayerCategory.view());
            WriteFoldedLine(out_, line_);
            out_.Text(
                "TRANSP:TRANSPARENT\r\n"
                "END:VEVENT\r\n");
        }
    }

    void Footer() { out_.Text("END:VCALENDAR\r\n"); }

  private:
    Output& out_;
    const PrayerCalendarRequest& request_;
    const DayNumber fixedSince_;
    std::string line_;
    std::string stamp_;    // the DTSTAMP value, the same for every event
    std::string uidTail_;  // what follows the date and the key in every UID
};

}  // namespace

void AppendCalendarText(std::string& line, std::string_view cp1256) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < cp1256.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp1256[i]);
        const bool special =
            byte == '\\' || byte == ';' || byte == ',' || byte < 0x20 || byte == 0x7F;
        if (!special || byte == '\t') continue;
        platform::AppendCp1256AsUtf8(line, cp1256.substr(runStart, i - runStart));
        runStart = i + 1;
        if (byte == '\n') {
            line += "\\n";
        } else if (byte >= 0x20 && byte != 0x7F) {
            line += '\\';
            line += static_cast<char>(byte);
        }
    }
    platform::AppendCp1256AsUtf8(line, cp1256.substr(runStart));
}

void WriteFoldedLine(Output& out, std::string_view line) {
    std::size_t limit = MaxLineOctets;  // the first line has no leading space
    while (line.size() > limit) {
        std::size_t cut = limit;
        // Back to the lead byte of the sequence the limit falls in.
        while (cut > 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.Text(line.substr(0, cut));
        out.Text("\r\n ");
        line.remove_prefix(cut);
        limit = MaxLineOctets - 1;
    }
    out.Text(line);
    out.Text("\r\n");
}

void WritePrayerCalendar(Output& out, const PrayerCalendarRequest& request) {
    CalendarWriter writer(out, request);
    writer.Header();
    const DayNumber days = vancal::ToDayNumber(request.last) - vancal::ToDayNumber(request.first);
    vancal::GregorianDate date = request.first;
    for (DayNumber day = 0; day <= days && !out.Failed(); ++day) {
        writer.Day(date);
        if (day < days) date = vancal::NextDay(date);
    }
    writer.Footer();
}

}  // namespace facts
