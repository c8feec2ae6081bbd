// Prayer times of vancal-facts at its site.
#include "tools/facts/site_prayers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "prayer/time_texts.h"
#include "tools/facts/json_writer.h"

namespace facts {
namespace {

using vancal::GregorianDate;
using vancal::Site;
using vancal::SiteDay;

constexpr vancal::DayNumber UnixEpochDayNumber = 2440588;  // 1 January 1970

constexpr platform::Cp1256Text DoesNotHappen{u8"لا يحدث في هذا اليوم"};

std::int64_t DayStartSeconds(GregorianDate date) {
    return (std::int64_t{vancal::ToDayNumber(date)} - UnixEpochDayNumber) * 86400;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// "HH:MM" of a minute of the day.
void WriteClockTime(Output& out, int minuteOfDay) {
    out.TwoDigits(minuteOfDay / 60);
    out.Text(":");
    out.TwoDigits(minuteOfDay % 60);
}

// "+03:00", "-04:30", "+00:00".
void WriteOffset(Output& out, int minutes) {
    out.Text(minutes < 0 ? "-" : "+");
    WriteClockTime(out, std::abs(minutes));
}

// A time that happens, as the site shows it: a city's as the card's line shows it on the
// 12-hour dial, each value cut toward zero; a place's as HH:MM on its 24-hour clock.
void WriteTime(Output& out, const Site& site, const SiteDay& day, int index) {
    if (site.place) {
        WriteClockTime(out, vancal::LocalMinuteOf(day, index));
        return;
    }
    const vancal::PrayerTime* const dial[6] = {&day.dial.fajr, &day.dial.sunrise, &day.dial.dhuhr,
                                               &day.dial.asr,  &day.dial.maghrib, &day.dial.isha};
    char text[2 * vancal::MaxTimeFieldLength + 1];
    char* at = vancal::AppendTimeField(text, dial[index]->hour);
    *at++ = ':';
    at = vancal::AppendTimeField(at, dial[index]->minute);
    out.Text({text, static_cast<std::size_t>(at - text)});
}

// The same as a JSON member, null for a time that does not happen.
void WriteTime(JsonObject& object, std::string_view name, const Site& site, const SiteDay& day,
               int index) {
    Output& value = object.Member(name);
    if (!day.found[index]) {
        value.Text("null");
        return;
    }
    value.Text("\"");
    WriteTime(value, site, day, index);
    value.Text("\"");
}

const char* CityName(const Site& site) {
    return vancal::CityTable[site.city].name.c_str();
}

}  // namespace

void WriteSiteMembers(JsonObject& object, const Site& site) {
    if (site.place) {
        object.Member("place").JsonString(site.place->name);
        object.Member("zone").JsonString(site.zone->Name());
    } else {
        object.Number("city", site.city);
        object.Name("cityName", CityName(site));
    }
}

void WriteSiteName(Output& out, const Site& site) {
    if (site.place) {
        out.Text(site.place->name);
    } else {
        out.Name(CityName(site));
    }
}

Site SiteOf(const PlaceRequest& request) {
    const ResolvedPlace& place = request.place;
    Site site = vancal::PlaceSite({place.name, place.position, place.zone.Name(),
                                   request.settings.method, request.settings.madhab},
                                  place.zone, request.settings.hijriAdjust);
    site.highLatitude = request.settings.highLatitude;
    site.adjustMinutes = request.settings.adjustMinutes;
    return site;
}

int DayOffsetMinutes(const world::Zone& zone, GregorianDate date) {
    const std::int64_t noon = DayStartSeconds(date) + std::int64_t{12} * 3600;
    return zone.OffsetAt(noon - zone.OffsetAt(noon)) / 60;
}

void WriteSiteLabelled(Output& out, const Site& site, const SiteDay& day) {
    WriteSiteName(out, site);
    if (site.place) {
        out.Text(" (");
        out.Text(site.zone->Name());
        out.Text(", UTC");
        WriteOffset(out, DayOffsetMinutes(*site.zone, day.date));
        out.Text(")");
    }
    out.Text("\n");
    for (int i = 0; i < world::TimeCount; ++i) {
        out.Name(PrayerNames[i].name.view());
        out.Text(" : ");
        if (!day.found[i]) {
            out.Name(DoesNotHappen.view());
        } else {
            WriteTime(out, site, day, i);
            const GregorianDate date = vancal::LocalDateOf(day, i);
            if (date != day.date) {
                out.Text(" (");
                out.IsoDate(date);
                out.Text(")");
            }
        }
        out.Text("\n");
    }
}

void WriteSiteJson(JsonObject& object, const Site& site, const SiteDay& day) {
    JsonObject times(object.Member("prayerTimes"));
    WriteSiteMembers(times, site);
    if (site.place) {
        Output& offset = times.Member("utcOffset");
        offset.Text("\"");
        WriteOffset(offset, DayOffsetMinutes(*site.zone, day.date));
        offset.Text("\"");
        times.Text("method", world::NameOf(site.place->method));
        times.Text("madhab", world::NameOf(site.place->madhab));
    } else {
        times.NumberOrNull("hijriMonthUsed", day.hijriMonth != 0, day.hijriMonth);
    }
    for (int i = 0; i < world::TimeCount; ++i)
        WriteTime(times, PrayerNames[i].key, site, day, i);
    times.End();
}

void WriteSitePrayerTsv(Output& out, const Site& site, const SiteDay& day) {
    out.IsoDate(day.date);
    out.Text("\t");
    if (site.place) {
        out.Text(site.place->name);
        out.Text("\t");
        WriteOffset(out, DayOffsetMinutes(*site.zone, day.date));
        out.Text("\t");
        out.NumberOr(day.hijriMonth != 0, day.hijriMonth, "-");
        WriteSiteTsvTimes(out, day);
    } else {
        vancal::PrayerTimesText line;
        vancal::FormatPrayerTimes(day.dial, line);
        out.Number(site.city);
        out.Text("\t");
        out.NumberOr(day.hijriMonth != 0, day.hijriMonth, "-");
        out.Text("\t[");
        out.Text(line.text);
        out.Text("]");
    }
    out.Text("\n");
}

void WriteSiteTsvTimes(Output& out, const SiteDay& day) {
    for (int i = 0; i < world::TimeCount; ++i) {
        out.Text("\t");
        if (day.found[i]) {
            WriteClockTime(out, vancal::LocalMinuteOf(day, i));
        } else {
            out.Text("-");
        }
    }
}

void WriteSiteNext(Output& out, const Site& site, std::time_t utc, bool json) {
    const std::int64_t nowMinute = FloorDiv(utc, 60);
    const GregorianDate today = vancal::SiteClockAt(site, utc).date;
    // A place's Isha can fall after the next midnight, and the polar days leave gaps: the
    // earliest time still to come among the days around today.
    GregorianDate date = vancal::FromDayNumber(vancal::ToDayNumber(today) - 1);
    SiteDay nextDay{};
    int next = -1;
    std::int64_t nextMinute = 0;
    for (int days = 0; days < 4; ++days, date = vancal::NextDay(date)) {
        SiteDay day = vancal::PrayerDay(site, date);
        int found = -1;
        for (int i = 0; i < world::TimeCount; ++i) {
            const std::int64_t minute = FloorDiv(day.times[i], 60);
            if (day.found[i] && minute > nowMinute && (next < 0 || minute < nextMinute)) {
                found = next = i;
                nextMinute = minute;
            }
        }
        if (found >= 0) nextDay = day;
    }
    if (next < 0) return;  // Dhuhr happens every day
    const std::int64_t until = nextMinute - nowMinute;
    const bool tomorrow = vancal::LocalDateOf(nextDay, next) != today;
    if (json) {
        JsonObject object(out);
        WriteSiteMembers(object, site);
        object.Text("prayer", PrayerNames[next].key);
        object.Name("name", PrayerNames[next].name.c_str());
        WriteTime(object, "time", site, nextDay, next);
        object.Number("minutesUntil", static_cast<long>(until));
        object.Flag("tomorrow", tomorrow);
        object.End();
        out.Text("\n");
    } else {
        out.Name(PrayerNames[next].name.view());
        out.Text(" ");
        WriteTime(out, site, nextDay, next);
        out.Text(" ");
        out.Number(static_cast<long>(until));
        out.Text("\n");
    }
}

}  // namespace facts
