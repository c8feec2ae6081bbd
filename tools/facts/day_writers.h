// The day writers of vancal-facts: one day's facts as labelled lines, one JSON object or one
// tab-separated line, in UTF-8.
#pragma once

#include "engine/calendar.h"
#include "site/site.h"
#include "tools/facts/output.h"

namespace facts {

// The facts of a day as the command writes them, computed with the converter's names.
vancal::DayFacts FactsOfDay(vancal::GregorianDate date, std::int16_t hijriAdjust);

// The Gregorian date, then label, one space, value: the converter's result texts, one per
// line.
void WriteDayLabelled(Output& out, const vancal::DayFacts& facts);
// One JSON object on one line: every field of the day's facts, then the prayer times of
// `prayers` at `site` when a city or a place is given.
void WriteDayJson(Output& out, const vancal::DayFacts& facts, const vancal::Site* site = nullptr,
                  const vancal::SiteDay* prayers = nullptr);
// The tab-separated fields of the day, "-" for what was not found, without the line's end:
// the prayer times may follow.
void WriteDayTsvFields(Output& out, const vancal::DayFacts& facts);

}  // namespace facts
