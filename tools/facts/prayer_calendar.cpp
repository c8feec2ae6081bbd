// Prayer times as an iCalendar file.
#include "tools/facts/prayer_calendar.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/base/cp1256.h"
#include "prayer/day_minutes.h"
#include "texts/prayer_names.h"
#include "tools/facts/site_prayers.h"

namespace facts {
namespace {

using vancal::DayNumber;

constexpr std::size_t MaxLineOctets = 75;

// The first day on which Asia/Riyadh keeps UTC+3; before it the zone database has local
// mean time, +03:06:52, which the card's times of UTC+3 do not follow.
constexpr vancal::GregorianDate FixedOffsetSince{1947, 3, 14};
constexpr long CityOffsetMinutes = vancal::CityZoneFallbackSeconds / 60;
constexpr long MinutesPerDay = 24L * 60;
using vancal::UnixEpochDay;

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

// YYYYMMDDTHHMMSS of a count of seconds since 1970-01-01 00:00 on some clock.
void AppendClockSeconds(std::string& line, std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t secondOfDay = seconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    AppendDateTime(line, static_cast<DayNumber>(days + UnixEpochDay),
                   static_cast<long>(secondOfDay));
}

void AppendStamp(std::string& line, std::time_t stamp) {
    AppendClockSeconds(line, stamp);
    line += 'Z';
}

// A UTC offset as iCalendar writes it: +0100, -0430, +030652 with its seconds.
void AppendOffset(std::string& line, std::int32_t seconds) {
    line += seconds < 0 ? '-' : '+';
    const long value = std::abs(seconds);
    AppendDigits(line, value / 3600, 2);
    AppendDigits(line, value / 60 % 60, 2);
    if (value % 60 != 0) AppendDigits(line, value % 60, 2);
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

// "، day month year هـ" after a city's or a place's name, nothing on a day the Hijri table
// does not hold.
void AppendHijriDateAfterName(std::string& line, const vancal::HijriDateResult& hijri) {
    if (!hijri.found) return;
    AppendCalendarText(line, CityDateSeparator.view());
    AppendDigits(line, hijri.date.day, 1);
    line += ' ';
    AppendCalendarText(line, vancal::ConverterNameSet.HijriMonthNames[hijri.date.month - 1].view());
    line += ' ';
    AppendDigits(line, hijri.date.year, 1);
    AppendCalendarText(line, HijriEra.view());
}

// "city، day month year هـ".
void AppendCityAndHijriDate(std::string& line, int city, const vancal::HijriDateResult& hijri) {
    AppendCalendarText(line, vancal::CityTable[city].name.view());
    AppendHijriDateAfterName(line, hijri);
}

// The writer of a file's lines, with one line buffer for them all: the header, the events
// and the footer, the same for a city and for a place.
class CalendarWriter {
  public:
    CalendarWriter(Output& out, std::time_t stamp, std::string uidTail)
        : out_(out), uidTail_(std::move(uidTail)) {
        line_.reserve(256);
        AppendStamp(stamp_, stamp);
    }

    // The calendar's name is a TEXT value already escaped; `zoneLines` its VTIMEZONE.
    void Header(std::string_view name, std::string_view zone, std::string_view zoneLines) {
        out_.Text(
            "BEGIN:VCALENDAR\r\n"
            "VERSION:2.0\r\n"
            "PRODID:-//vancal//vancal-facts prayer times//AR\r\n"
            "CALSCALE:GREGORIAN\r\n");
        line_ = "X-WR-CALNAME:";
        line_ += name;
        WriteFoldedLine(out_, line_);
        out_.Text("X-WR-TIMEZONE:");
        out_.Text(zone);
        out_.Text("\r\n");
        out_.Text(zoneLines);
    }

    // The event of time `index` of the day `date`: its DTSTART line, and its description, an
    // escaped TEXT value, that follows the note of sunrise.
    void Event(vancal::GregorianDate date, int index, std::string_view start,
               std::string_view description) {
        const bool sunrise = index == vancal::SunriseTimeIndex;
        out_.Text("BEGIN:VEVENT\r\n");
        line_ = "UID:";
        AppendCivilDate(line_, date);
        line_ += '-';
        line_ += PrayerNames[index].key;
        line_ += uidTail_;
        WriteFoldedLine(out_, line_);
        out_.Text("DTSTAMP:");
        out_.Text(stamp_);
        out_.Text("\r\n");
        WriteFoldedLine(out_, start);
        line_ = "SUMMARY:";
        AppendCalendarText(line_, PrayerNames[index].name.view());
        WriteFoldedLine(out_, line_);
        line_ = "DESCRIPTION:";
        if (sunrise) {
            AppendCalendarText(line_, NoPrayerNote.view());
            AppendCalendarText(line_, "\n");
        }
        line_ += description;
        WriteFoldedLine(out_, line_);
        line_ = "CATEGORIES:";
        AppendCalendarText(line_, sunrise ? SunriseCategory.view() : PrayerCategory.view());
        WriteFoldedLine(out_, line_);
        out_.Text(
            "TRANSP:TRANSPARENT\r\n"
            "END:VEVENT\r\n");
    }

    void Footer() { out_.Text("END:VCALENDAR\r\n"); }

  private:
    Output& out_;
    std::string line_;
    std::string stamp_;    // the DTSTAMP value, the same for every event
    std::string uidTail_;  // what follows the date and the key in every UID
};

// Walks the days from `first` to `last`, stopping at a failed write.
template <typename WriteDay>
void EachDay(Output& out, vancal::GregorianDate first, vancal::GregorianDate last,
             WriteDay writeDay) {
    const DayNumber days = vancal::ToDayNumber(last) - vancal::ToDayNumber(first);
    vancal::GregorianDate date = first;
    for (DayNumber day = 0; day <= days && !out.Failed(); ++day) {
        writeDay(date);
        if (day < days) date = vancal::NextDay(date);
    }
}

// The place's zone for the span from `fromUtc` to `toUtc`: the offset in force at its start,
// then each change of the clock, summer time as DAYLIGHT.
std::string PlaceZoneLines(const world::Zone& zone, std::int64_t fromUtc, std::int64_t toUtc) {
    std::string lines = "BEGIN:VTIMEZONE\r\nTZID:";
    lines += zone.Name();
    lines += "\r\n";
    const auto observance = [&lines](bool daylight, std::int64_t localStart, std::int32_t from,
                                     std::int32_t to) {
        const char* kind = daylight ? "DAYLIGHT\r\n" : "STANDARD\r\n";
        lines += "BEGIN:";
        lines += kind;
        lines += "DTSTART:";
        AppendClockSeconds(lines, localStart);
        lines += "\r\nTZOFFSETFROM:";
        AppendOffset(lines, from);
        lines += "\r\nTZOFFSETTO:";
        AppendOffset(lines, to);
        lines += "\r\nEND:";
        lines += kind;
    };
    const std::int32_t offset = zone.OffsetAt(fromUtc);
    observance(zone.DaylightAt(fromUtc), fromUtc + offset, offset, offset);
    // A change's local start is read on the clock it ends.
    for (const world::Zone::Change& change : zone.ChangesBetween(fromUtc + 1, toUtc)) {
        observance(change.daylightAfter, change.utcSeconds + change.offsetBefore,
                   change.offsetBefore, change.offsetAfter);
    }
    lines += "END:VTIMEZONE\r\n";
    return lines;
}

// Whether the wall-clock reading of `time` names it alone. A reading the clock shows twice,
// when it is put back, stands for the first of the two (RFC 5545, 3.3.5): the second is
// written in UTC.
bool IsFirstReading(const world::Zone& zone, std::int64_t utc, std::int32_t offsetMinutes) {
    const std::int64_t local = utc + std::int64_t{offsetMinutes} * 60;
    constexpr std::int64_t Reach = std::int64_t{30} * 3600;  // beyond any change of the clock
    for (const std::int64_t near : {utc - Reach, utc + Reach}) {
        const std::int32_t other = zone.OffsetAt(near);
        if (other > offsetMinutes * 60 && zone.OffsetAt(local - other) == other) {
            return false;
        }
    }
    return true;
}

// The UID's tail of a place: where it is, to a metre, without the method, so that a file of
// another method over the same days replaces the events.
std::string PlaceUidTail(const world::Place& position) {
    char text[64];
    std::snprintf(text, sizeof text, "-at%+.5f%+.5f@vancal-facts.invalid", position.latitude,
                  position.longitude);
    return text;
}

// "name، day month year هـ" of a place, its name in UTF-8.
void AppendPlaceAndHijriDate(std::string& line, std::string_view name,
                             const vancal::HijriDateResult& hijri) {
    AppendUtf8CalendarText(line, name);
    AppendHijriDateAfterName(line, hijri);
}

}  // namespace

namespace {

// The TEXT escapes over `text`, whose runs between them `appendRun` appends.
template <typename AppendRun>
void AppendEscaped(std::string& line, std::string_view text, AppendRun appendRun) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool special =
            byte == '\\' || byte == ';' || byte == ',' || byte < 0x20 || byte == 0x7F;
        if (!special || byte == '\t') continue;
        appendRun(line, text.substr(runStart, i - runStart));
        runStart = i + 1;
        if (byte == '\n') {
            line += "\\n";
        } else if (byte >= 0x20 && byte != 0x7F) {
            line += '\\';
            line += static_cast<char>(byte);
        }
    }
    appendRun(line, text.substr(runStart));
}

}  // namespace

void AppendCalendarText(std::string& line, std::string_view cp1256) {
    AppendEscaped(line, cp1256, platform::AppendCp1256AsUtf8);
}

void AppendUtf8CalendarText(std::string& line, std::string_view utf8) {
    AppendEscaped(line, utf8, [](std::string& to, std::string_view run) { to += run; });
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

namespace {

// The cities' file: their fixed zone, and each time on their clock.
void WriteCityCalendar(Output& out, const SiteCalendarRequest& request) {
    const vancal::Site& site = request.site;
    std::string uidTail = "-city";
    AppendDigits(uidTail, site.city, 1);
    uidTail += "@vancal-facts.invalid";
    CalendarWriter writer(out, request.stamp, std::move(uidTail));
    std::string name;
    AppendCalendarText(name, CalendarTitle.view());
    AppendCalendarText(name, vancal::CityTable[site.city].name.view());
    writer.Header(name, vancal::CityZone, ZoneLines);
    const DayNumber fixedSince = vancal::ToDayNumber(FixedOffsetSince);
    std::string start;
    std::string description;
    EachDay(out, request.first, request.last, [&](vancal::GregorianDate date) {
        const DayNumber day = vancal::ToDayNumber(date);
        const vancal::SiteDay prayers = vancal::PrayerDay(site, date);
        description.clear();
        AppendCityAndHijriDate(description, site.city,
                               vancal::AdjustedHijriDate(day, site.hijriAdjust));
        for (int i = 0; i < 6; ++i) {
            start.clear();
            AppendStart(start, day, prayers.minutes[i], day >= fixedSince);
            writer.Event(date, i, start, description);
        }
    });
    writer.Footer();
}

// A place's file: a zone made for the span, and each time on the place's clock.
void WritePlaceCalendar(Output& out, const SiteCalendarRequest& request) {
    const vancal::Site& site = request.site;
    const vancal::PrayerPlace& place = *site.place;
    const world::Zone& zone = *site.zone;
    CalendarWriter writer(out, request.stamp, PlaceUidTail(place.position));
    std::string name;
    AppendCalendarText(name, CalendarTitle.view());
    AppendUtf8CalendarText(name, place.name);
    // The zone from the day before the first, 0001-01-01 of iCalendar's calendar at the
    // earliest, to two days after the last, where its Isha may fall.
    const DayNumber firstDay =
        std::max(vancal::ToDayNumber(request.first) - 1, vancal::ToDayNumber({1, 1, 3}));
    const std::int64_t spanStart = (std::int64_t{firstDay} - UnixEpochDay) * 86400;
    const std::int64_t spanEnd =
        (std::int64_t{vancal::ToDayNumber(request.last)} + 3 - UnixEpochDay) * 86400;
    const std::int64_t fromUtc = spanStart - zone.OffsetAt(spanStart);
    writer.Header(name, zone.Name(), PlaceZoneLines(zone, fromUtc, spanEnd));
    std::string start;
    std::string description;
    std::string tzStart = "DTSTART;TZID=";
    tzStart += zone.Name();
    tzStart += ':';
    EachDay(out, request.first, request.last, [&](vancal::GregorianDate date) {
        const vancal::SiteDay day = vancal::PrayerDay(site, date);
        description.clear();
        AppendPlaceAndHijriDate(
            description, place.name,
            vancal::AdjustedHijriDate(vancal::ToDayNumber(date), site.hijriAdjust));
        for (int i = 0; i < world::TimeCount; ++i) {
            if (!day.found[i]) continue;  // what does not happen that day has no event
            const std::int64_t utc = day.times[i];
            const std::int32_t offsetMinutes = zone.OffsetAt(utc) / 60;
            if (IsFirstReading(zone, utc, offsetMinutes)) {
                start = tzStart;
                AppendClockSeconds(start, utc + std::int64_t{offsetMinutes} * 60);
            } else {
                start = "DTSTART:";
                AppendClockSeconds(start, utc);
                start += 'Z';
            }
            writer.Event(date, i, start, description);
        }
    });
    writer.Footer();
}

}  // namespace

void WriteSiteCalendar(Output& out, const SiteCalendarRequest& request) {
    if (request.site.place) {
        WritePlaceCalendar(out, request);
    } else {
        WriteCityCalendar(out, request);
    }
}

}  // namespace facts
