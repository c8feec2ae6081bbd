// The day writers of vancal-facts.
#include "tools/facts/day_writers.h"

#include "platform/base/cp1256.h"
#include "texts/result_texts.h"
#include "tools/facts/json_writer.h"
#include "tools/facts/site_prayers.h"

namespace facts {
namespace {

using vancal::DayFacts;

const vancal::CalendarNameSet& Names = vancal::ConverterNameSet;

// The date's own line, above the converter's six.
constexpr platform::Cp1256Text GregorianLabel{u8"التاريخ الميلادي :"};

}  // namespace

vancal::DayFacts FactsOfDay(vancal::GregorianDate date, std::int16_t hijriAdjust) {
    return vancal::ComputeDayFacts(date, Names, hijriAdjust);
}

void WriteDayLabelled(Output& out, const DayFacts& facts) {
    auto label = [&out](const auto& text) {
        out.Name(text.view());
        out.Text(" ");
    };
    auto line = [&out](const char* cp1256) {
        out.Name(cp1256);
        out.Text("\n");
    };
    label(GregorianLabel);
    out.Number(facts.date.day);
    out.Text(" ");
    out.Name(Names.GregorianMonthNames[facts.date.month - 1].c_str());
    out.Text(" ");
    out.Number(facts.date.year);
    out.Text("\n");

    // Every real date finds its sign and star; only the Hijri date can be missing.
    const vancal::ResultTexts texts = vancal::ComposeResultTexts(facts);
    label(vancal::WeekdayLabelText);
    line(texts.weekday);
    label(vancal::HijriLabelText);
    line(facts.hijriFound ? texts.hijri : "-");
    label(vancal::SolarHijriLabelText);
    line(texts.solarHijri);
    label(vancal::StarLabelText);
    line(texts.star);
    label(vancal::LocalSeasonLabelText);
    line(texts.localSeason);
    label(vancal::SeasonLabelText);
    line(texts.season);
}

void WriteDayJson(Output& out, const DayFacts& facts, const vancal::Site* site,
                  const vancal::SiteDay* prayers) {
    JsonObject day(out);
    JsonObject date(day.Member("date"));
    date.Number("year", facts.date.year);
    date.Number("month", facts.date.month);
    date.Number("day", facts.date.day);
    date.End();
    day.Number("februaryLength", facts.februaryLength);
    day.Number("dayNumber", facts.dayNumber);
    day.Number("weekday", facts.weekday);
    day.Name("weekdayName", Names.WeekdayNames[facts.weekday].c_str());
    day.Flag("hijriFound", facts.hijriFound);
    WriteHijriMember(
        day, {facts.hijriFound, facts.hijri},
        facts.hijriFound ? Names.HijriMonthNames[facts.hijri.month - 1].c_str() : nullptr);
    day.Flag("starFound", facts.starFound);
    day.Name("starName", facts.starName);
    day.NumberOrNull("dayInStar", facts.starFound, facts.dayInStar);
    day.Name("localSeasonName", facts.localSeasonName);
    day.NumberOrNull("dayInLocalSeason", facts.starFound, facts.dayInLocalSeason);
    day.Flag("zodiacFound", facts.zodiacFound);
    day.Name("zodiacName", facts.zodiacName);
    day.NumberOrNull("dayInSign", facts.zodiacFound, facts.dayInSign);
    day.NumberOrNull("solarHijriYear", facts.zodiacFound, facts.solarHijriYear);
    day.Name("season", facts.season);
    if (site != nullptr && prayers != nullptr) WriteSiteJson(day, *site, *prayers);
    day.End();
    out.Text("\n");
}

void WriteDayTsvFields(Output& out, const DayFacts& facts) {
    auto tab = [&out] { out.Text("\t"); };
    auto count = [&out](bool found, long value) { out.NumberOr(found, value, "-"); };
    auto name = [&out](const char* cp1256) {
        if (cp1256 != nullptr) {
            out.Name(cp1256);
        } else {
            out.Text("-");
        }
    };
    out.IsoDate(facts.date);
    tab();
    out.Number(facts.dayNumber);
    tab();
    out.Number(facts.weekday);
    tab();
    out.Number(facts.februaryLength);
    tab();
    out.Text(facts.hijriFound ? "1" : "0");
    tab();
    count(facts.hijriFound, facts.hijri.year);
    tab();
    count(facts.hijriFound, facts.hijri.month);
    tab();
    count(facts.hijriFound, facts.hijri.day);
    tab();
    name(facts.starName);
    tab();
    count(facts.starFound, facts.dayInStar);
    tab();
    name(facts.localSeasonName);
    tab();
    count(facts.starFound, facts.dayInLocalSeason);
    tab();
    name(facts.zodiacName);
    tab();
    count(facts.zodiacFound, facts.dayInSign);
    tab();
    count(facts.zodiacFound, facts.solarHijriYear);
    tab();
    name(facts.season);
}

}  // namespace facts
