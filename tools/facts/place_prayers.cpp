// Prayer times of any place in vancal-facts.
#include "tools/facts/place_prayers.h"

#include <cstdint>
#include <cstdlib>

#include "platform/base/cp1256.h"
#include "tools/facts/json_writer.h"
#include "tools/facts/prayer_report.h"

namespace facts {
namespace {

using vancal::GregorianDate;

using vancal::UnixEpochDay;

constexpr platform::Cp1256Text DoesNotHappen{u8"لا يحدث في هذا اليوم"};

std::int64_t DayStartSeconds(GregorianDate date) {
    return (std::int64_t{vancal::ToDayNumber(date)} - UnixEpochDay) * 86400;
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

// The JSON members, in the order of every form.
void WritePlaceMembers(JsonObject& object, const PlaceRequest& request, GregorianDate date) {
    object.Member("place").JsonString(request.place.name);
    object.Member("zone").JsonString(request.place.zone.Name());
    Output& offset = object.Member("utcOffset");
    offset.Text("\"");
    WriteOffset(offset, DayOffsetMinutes(request.place.zone, date));
    offset.Text("\"");
    object.Text("method", world::NameOf(request.settings.method));
    object.Text("madhab", world::NameOf(request.settings.madhab));
}

// The time as "HH:MM" on the place's clock.
void WriteTime(Output& out, const world::Time& time) {
    WriteClockTime(out, time.localMinute);
}

}  // namespace

PlaceDay ComputePlaceDay(const PlaceRequest& request, GregorianDate date) {
    return {date, world::ComputeDayTimes(request.place.position, request.place.zone, date,
                                         request.settings)};
}

int DayOffsetMinutes(const world::Zone& zone, GregorianDate date) {
    const std::int64_t noon = DayStartSeconds(date) + std::int64_t{12} * 3600;
    return zone.OffsetAt(noon - zone.OffsetAt(noon)) / 60;
}

void WritePlaceLabelled(Output& out, const PlaceRequest& request, const PlaceDay& day) {
    out.Text(request.place.name);
    out.Text(" (");
    out.Text(request.place.zone.Name());
    out.Text(", UTC");
    WriteOffset(out, DayOffsetMinutes(request.place.zone, day.date));
    out.Text(")\n");
    for (int i = 0; i < world::TimeCount; ++i) {
        const world::Time& time = day.times.times[i];
        out.Name(PrayerNames[i].name.view());
        out.Text(" : ");
        if (!time.found) {
            out.Name(DoesNotHappen.view());
        } else {
            WriteTime(out, time);
            if (time.localDate != day.date) {
                out.Text(" (");
                out.IsoDate(time.localDate);
                out.Text(")");
            }
        }
        out.Text("\n");
    }
}

void WritePlaceJson(JsonObject& object, const PlaceRequest& request, const PlaceDay& day) {
    JsonObject times(object.Member("prayerTimes"));
    WritePlaceMembers(times, request, day.date);
    for (int i = 0; i < world::TimeCount; ++i) {
        const world::Time& time = day.times.times[i];
        Output& value = times.Member(PrayerNames[i].key);
        if (!time.found) {
            value.Text("null");
            continue;
        }
        value.Text("\"");
        WriteTime(value, time);
        value.Text("\"");
    }
    times.End();
}

void WritePlaceTsv(Output& out, const PlaceRequest& request, const PlaceDay& day) {
    out.IsoDate(day.date);
    out.Text("\t");
    out.Text(request.place.name);
    out.Text("\t");
    WriteOffset(out, DayOffsetMinutes(request.place.zone, day.date));
    out.Text("\t");
    out.NumberOr(day.times.hijriMonth != 0, day.times.hijriMonth, "-");
    WritePlaceTsvTimes(out, day);
    out.Text("\n");
}

void WritePlaceTsvTimes(Output& out, const PlaceDay& day) {
    for (const world::Time& time : day.times.times) {
        out.Text("\t");
        if (time.found) {
            WriteTime(out, time);
        } else {
            out.Text("-");
        }
    }
}

void WritePlaceNext(Output& out, const PlaceRequest& request, std::time_t utc, bool json) {
    const std::int64_t seconds = utc;
    const std::int64_t nowMinute = seconds >= 0 ? seconds / 60 : (seconds - 59) / 60;
    const std::int64_t local = seconds + request.place.zone.OffsetAt(seconds);
    const std::int64_t localDays = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    const GregorianDate today =
        vancal::FromDayNumber(static_cast<vancal::DayNumber>(localDays + UnixEpochDay));
    // A day's Isha can fall after the next midnight, and the polar days leave gaps: the
    // earliest time still to come among the days around today.
    GregorianDate date = vancal::FromDayNumber(vancal::ToDayNumber(today) - 1);
    world::Time next;
    int nextIndex = 0;
    for (int day = 0; day < 4; ++day, date = vancal::NextDay(date)) {
        const PlaceDay times = ComputePlaceDay(request, date);
        for (int i = 0; i < world::TimeCount; ++i) {
            const world::Time& time = times.times.times[i];
            if (time.found && time.utcMinute > nowMinute &&
                (!next.found || time.utcMinute < next.utcMinute)) {
                next = time;
                nextIndex = i;
            }
        }
    }
    if (!next.found) return;  // Dhuhr happens every day
    const std::int64_t until = next.utcMinute - nowMinute;
    const bool tomorrow = next.localDate != today;
    if (json) {
        JsonObject object(out);
        object.Member("place").JsonString(request.place.name);
        object.Member("zone").JsonString(request.place.zone.Name());
        object.Text("prayer", PrayerNames[nextIndex].key);
        object.Name("name", PrayerNames[nextIndex].name.c_str());
        Output& time = object.Member("time");
        time.Text("\"");
        WriteTime(time, next);
        time.Text("\"");
        object.Number("minutesUntil", static_cast<long>(until));
        object.Flag("tomorrow", tomorrow);
        object.End();
        out.Text("\n");
    } else {
        out.Name(PrayerNames[nextIndex].name.view());
        out.Text(" ");
        WriteTime(out, next);
        out.Text(" ");
        out.Number(static_cast<long>(until));
        out.Text("\n");
    }
}

}  // namespace facts
