// The six result texts of the converter.
#include "texts/result_texts.h"

#include "platform/base/strings.h"

namespace vancal {
namespace {

void CopyName(char (&text)[ResultTextSize], const char* name) {
    platform::CopyToBuffer(name != nullptr ? name : "", text, static_cast<int>(ResultTextSize));
}

}  // namespace

ResultTexts ComposeResultTexts(const DayFacts& facts) noexcept {
    const CalendarNameSet& names = ConverterNameSet;
    ResultTexts texts{};
    if (facts.weekday >= 0 && facts.weekday < 7) {
        CopyName(texts.weekday, names.WeekdayNames[facts.weekday].c_str());
    }
    if (facts.hijriFound && facts.hijri.month >= 1 && facts.hijri.month <= 12) {
        platform::wsprintf(texts.hijri, "%d %s %d", facts.hijri.day,
                           names.HijriMonthNames[facts.hijri.month - 1].c_str(), facts.hijri.year);
    }
    if (facts.zodiacFound && facts.zodiacName != nullptr) {
        // The year follows the sign's name with no space between them.
        platform::wsprintf(texts.solarHijri, "%d %s%d", facts.dayInSign, facts.zodiacName,
                           facts.solarHijriYear);
    }
    if (facts.starFound && facts.starName != nullptr && facts.localSeasonName != nullptr) {
        platform::wsprintf(texts.star, "%d %s", facts.dayInStar, facts.starName);
        platform::wsprintf(texts.localSeason, "%d %s", facts.dayInLocalSeason,
                           facts.localSeasonName);
    }
    CopyName(texts.season, facts.season);
    return texts;
}

}  // namespace vancal
