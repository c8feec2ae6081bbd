// Prayer times in vancal-facts.
#include "tools/facts/prayer_report.h"

#include <cstddef>
#include <string_view>

#include "prayer/day_minutes.h"
#include "prayer/time_texts.h"
#include "tools/facts/json_writer.h"

namespace facts {
namespace {

using vancal::PrayerTime;

// A time as the card's prayer line shows it, on the 12-hour dial: HH:MM, each value cut
// toward zero.
std::string_view DialTime(const PrayerTime& time,
                          char (&text)[2 * vancal::MaxTimeFieldLength + 1]) {
    char* at = vancal::AppendTimeField(text, time.hour);
    *at++ = ':';
    at = vancal::AppendTimeField(at, time.minute);
    return {text, static_cast<std::size_t>(at - text)};
}

void WriteDialTime(Output& out, const PrayerTime& time) {
    char text[2 * vancal::MaxTimeFieldLength + 1];
    out.Text(DialTime(time, text));
}

// The same as a JSON member.
void WriteDialTime(JsonObject& object, std::string_view name, const PrayerTime& time) {
    char text[2 * vancal::MaxTimeFieldLength + 1];
    object.Text(name, DialTime(time, text));
}

}  // namespace

const PrayerTime& TimeAt(const vancal::PrayerTimes& times, int index) {
    const PrayerTime* const all[6] = {&times.fajr, &times.sunrise, &times.dhuhr,
                                      &times.asr,  &times.maghrib, &times.isha};
    return *all[index];
}

DayPrayers ComputeDayPrayers(vancal::GregorianDate date, int city, std::int16_t hijriAdjust) {
    const vancal::HijriDateResult hijri =
        vancal::AdjustedHijriDate(vancal::ToDayNumber(date), hijriAdjust);
    const std::int16_t month = hijri.found ? hijri.date.month : std::int16_t{0};
    return {city, hijri.found, month,
            vancal::ComputePrayerTimes(date, vancal::CityTable[city], month)};
}

void WritePrayersLabelled(Output& out, const DayPrayers& prayers) {
    out.Name(vancal::CityTable[prayers.city].name.view());
    out.Text("\n");
    for (int i = 0; i < 6; ++i) {
        out.Name(PrayerNames[i].name.view());
        out.Text(" : ");
        WriteDialTime(out, TimeAt(prayers.times, i));
        out.Text("\n");
    }
}

void WritePrayersJson(JsonObject& day, const DayPrayers& prayers) {
    JsonObject times(day.Member("prayerTimes"));
    times.Number("city", prayers.city);
    times.Name("cityName", vancal::CityTable[prayers.city].name.c_str());
    times.NumberOrNull("hijriMonthUsed", prayers.hijriFound, prayers.hijriMonth);
    for (int i = 0; i < 6; ++i)
        WriteDialTime(times, PrayerNames[i].key, TimeAt(prayers.times, i));
    times.End();
}

void WritePrayersTsv(Output& out, vancal::GregorianDate date, const DayPrayers& prayers) {
    vancal::PrayerTimesText line;
    vancal::FormatPrayerTimes(prayers.times, line);
    out.IsoDate(date);
    out.Text("\t");
    out.Number(prayers.city);
    out.Text("\t");
    out.NumberOr(prayers.hijriFound, prayers.hijriMonth, "-");
    out.Text("\t[");
    out.Text(line.text);
    out.Text("]\n");
}

void WritePrayersTsvTimes(Output& out, const DayPrayers& prayers) {
    int minutes[6];
    vancal::MinutesOfDay(prayers.times, minutes);
    for (const int minute : minutes) {
        out.Text("\t");
        out.TwoDigits(minute / 60);
        out.Text(":");
        out.TwoDigits(minute % 60);
    }
}

void WriteNextPrayer(Output& out, LocalTime cityNow, int city, std::int16_t hijriAdjust,
                     bool json) {
    const int nowMinutes = cityNow.hour * 60 + cityNow.minute;
    DayPrayers prayers = ComputeDayPrayers(cityNow.date, city, hijriAdjust);
    int minutes[6];
    vancal::MinutesOfDay(prayers.times, minutes);
    int next = 0;
    while (next < 6 && minutes[next] <= nowMinutes)
        ++next;
    const bool tomorrow = next == 6;
    int until = 0;
    if (tomorrow) {
        prayers = ComputeDayPrayers(vancal::NextDay(cityNow.date), city, hijriAdjust);
        vancal::MinutesOfDay(prayers.times, minutes);
        next = 0;
        until = 24 * 60 - nowMinutes + minutes[0];
    } else {
        until = minutes[next] - nowMinutes;
    }
    const PrayerTime& time = TimeAt(prayers.times, next);
    if (json) {
        JsonObject object(out);
        object.Number("city", city);
        object.Name("cityName", vancal::CityTable[city].name.c_str());
        object.Text("prayer", PrayerNames[next].key);
        object.Name("name", PrayerNames[next].name.c_str());
        WriteDialTime(object, "time", time);
        object.Number("minutesUntil", until);
        object.Flag("tomorrow", tomorrow);
        object.End();
        out.Text("\n");
    } else {
        out.Name(PrayerNames[next].name.view());
        out.Text(" ");
        WriteDialTime(out, time);
        out.Text(" ");
        out.Number(until);
        out.Text("\n");
    }
}

}  // namespace facts
