// The calendar face: today's texts, drawn once over the card, and the clock redrawn into it.
#include "saver/face.h"

#include <cstring>
#include <iterator>

#include "platform/base/strings.h"
#include "saver/place_name.h"
#include "saver/proverb_table.h"
#include "saver/state.h"

namespace vancal {

using namespace platform;

namespace {

// The six fonts: all bold and draft, their heights the character heights without leading.
// The weekday's is 26 pixels and the names' 15, where the old faces had 29 and 16: in the
// stand-in face, larger names reach the frame under the weekday and the numbers under them.
struct FaceFont {
    int height;
    std::uint8_t charSet, outputPrecision, pitchAndFamily;
    const char* face;
};
constexpr std::uint8_t ClipStroke = 2, DraftQuality = 1;
// clang-format off
constexpr FaceFont FaceFonts[6] = {
    /* 1 */ {-24, 0, 1, 0x22, "System"},
    /* 2 */ {-26, 178, 3, 2, "Arabic Transparent"},
    /* 3 */ {-24, 178, 3, 2, "Arabic Transparent"},
    /* 4 */ {-15, 178, 3, 2, "Arabic Transparent"},
    /* 5 */ {-13, 178, 3, 2, "Arabic Transparent"},
    /* 6 */ {-13, 178, 3, 2, "Arabic Transparent"},
};
// clang-format on

// The face's font switching: it keeps the font the context had, and holds one of its own at
// a time.
class FontSwitch {
  public:
    explicit FontSwitch(HDC context) : context_(context) {}
    ~FontSwitch() {
        if (!current_) return;
        SelectObject(context_, saved_);
        DeleteObject(current_);
    }
    FontSwitch(const FontSwitch&) = delete;
    FontSwitch& operator=(const FontSwitch&) = delete;

    void To(int number) {
        if (current_) {
            SelectObject(context_, saved_);
            DeleteObject(current_);
        }
        current_ = CreateFaceFont(number);
        const HFONT before = SelectObject(context_, current_);
        if (!saved_) saved_ = before;
    }

  private:
    HDC context_;
    HFONT saved_;
    HFONT current_;
};

void Decimal(FaceText& text, int value) {
    FormatText(text, sizeof text, "%d", value);
}

void Copy(FaceText& text, const char* name) {
    CopyToBuffer(name != nullptr ? name : "", text, sizeof text);
}

void Draw(HDC context, int x, int y, const char* text) {
    TextOut(context, x, y, text, static_cast<int>(std::strlen(text)));
}

// Where a text centred on the card starts, from the card's left edge; the division cuts
// toward zero, so a text wider than the card starts left of its edge.
int Centred(HDC context, int w, const char* text) {
    return (w - TextWidth(context, text)) / 2;
}

// How the rows' texts are made: the day's texts that BuildFaceTexts wrote, and the others
// from the saver's state as they are now.
template <FaceText FaceTexts::*Text>
const char* Today() {
    return saver.face.*Text;
}
const char* ClockNow() {
    return saver.window.clock.text;
}
const char* WeekdayNow() {
    return saver.window.weekdayName.c_str();
}
const char* CityNow() {
    return PlaceIsActive() ? saver.store.place->name.c_str() : ActiveCity().name.c_str();
}
const char* PrayerLineNow() {
    return saver.window.prayerText.text;
}
const char* ProverbNow() {
    return ProverbOfTheDay(saver.window.today);
}

}  // namespace

// The fields, layouts and texts by short names, so that the table reads as rows.
using F = FaceField;
using L = FaceLayout;
using T = FaceTexts;
// The rows in the order they are drawn: field, name, font, the inside of its panel as the
// artwork lays it out (right and bottom excluded), layout, x, y, and the text.
// clang-format off
constexpr FaceRow FaceRows[] = {
    {F::HijriDay,         "Hijri day",        1, { 93,  39, 174, 104}, L::Centred,       0,  39, Today<&T::hijriDayText>},
    {F::Clock,            "clock",            1, {  7, 108, 257, 152}, L::Centred,      -5, 115, ClockNow},
    {F::Weekday,          "weekday",          2, { 37,   2, 224,  46}, L::TopLeft,     102,   4, WeekdayNow},
    {F::City,             "city",             3, { 91, 208, 176, 262}, L::CityOrPlace, 105, 220, CityNow},
    {F::GregorianMonth,   "Gregorian month",  4, {  6,  50,  88, 104}, L::TopLeft,      25,  74, Today<&T::gregorianMonthText>},
    {F::HijriMonth,       "Hijri month",      4, { 93,  39, 174, 104}, L::TopLeft,     106,  68, Today<&T::hijriMonthText>},
    {F::ZodiacName,       "sign",             4, {179,  50, 258, 104}, L::TopLeft,     198,  74, Today<&T::zodiacNameText>},
    {F::StarName,         "star",             4, {  4, 208,  90, 262}, L::TopLeft,      22, 217, Today<&T::starNameText>},
    {F::LocalSeasonName,  "local season",     4, {177, 208, 260, 262}, L::TopLeft,     200, 217, Today<&T::localSeasonText>},
    {F::GregorianDay,     "Gregorian day",    5, {  6,  50,  88, 104}, L::TopLeft,      43,  90, Today<&T::gregorianDayText>},
    {F::GregorianYear,    "Gregorian year",   5, {  6,  50,  88, 104}, L::TopLeft,      30,  56, Today<&T::gregorianYearText>},
    {F::HijriYear,        "Hijri year",       5, { 93,  39, 174, 104}, L::TopLeft,     117,  85, Today<&T::hijriYearText>},
    {F::DayInSign,        "day in sign",      5, {179,  50, 258, 104}, L::TopLeft,     210,  90, Today<&T::dayInSignText>},
    {F::SolarHijriYear,   "solar-Hijri year", 5, {179,  50, 258, 104}, L::TopLeft,     202,  56, Today<&T::solarHijriYearText>},
    {F::DayInStar,        "day in star",      5, {  4, 208,  90, 262}, L::TopLeft,      28, 242, Today<&T::dayInStarText>},
    {F::DayInLocalSeason, "day in season",    5, {177, 208, 260, 262}, L::TopLeft,     207, 242, Today<&T::dayInLocalSeasonText>},
    {F::PrayerTimes,      "prayer times",     5, {  4, 181, 260, 205}, L::PrayerCells,   0, 184, PrayerLineNow},
    {F::Proverb,          "proverb",          6, {  0, 263, 264, 289}, L::Centred,       0, 265, ProverbNow},
};
// clang-format on

// Each row sits at its field's index, so that RowOf finds it, and names one of the fonts. A
// row too few or too many conflicts with the declaration's FaceFieldCount.
constexpr bool RowsAreInOrder() {
    for (std::size_t i = 0; i < std::size(FaceRows); ++i) {
        const FaceRow& row = FaceRows[i];
        if (row.field != static_cast<FaceField>(i)) return false;
        if (row.font < 1 || row.font > static_cast<int>(std::size(FaceFonts))) return false;
    }
    return true;
}
static_assert(RowsAreInOrder(), "a face row out of FaceField's order, or with no such font");

HFONT CreateFaceFont(int number) {
    const FaceFont& font = FaceFonts[number - 1];
    return CreateFont(font.height, 0, 0, 0, FW_BOLD, 0, 0, 0, font.charSet, font.outputPrecision,
                      ClipStroke, DraftQuality, font.pitchAndFamily, font.face);
}

HFONT CreatePlaceNameFont(int height) {
    const FaceFont& city = FaceFonts[2];
    return CreateFont(-height, 0, 0, 0, FW_BOLD, 0, 0, 0, Utf8CharSet, city.outputPrecision,
                      ClipStroke, DraftQuality, city.pitchAndFamily, city.face);
}

std::uint16_t TextWidth(HDC context, const char* text) {
    return LowWord(GetTextExtent(context, text, static_cast<int>(std::strlen(text))));
}

void BuildFaceTexts(GregorianDate today, std::int16_t hijriAdjust) {
    const DayFacts facts = ComputeDayFacts(today, SaverNameSet, hijriAdjust);
    FaceTexts& texts = saver.face;
    Decimal(texts.gregorianDayText, today.day);
    Copy(texts.gregorianMonthText, today.month >= 1 && today.month <= 12
                                       ? SaverNameSet.GregorianMonthNames[today.month - 1].c_str()
                                       : "");
    Decimal(texts.gregorianYearText, today.year);
    // A day outside the Hijri table has no Hijri texts.
    if (facts.hijriFound) {
        Decimal(texts.hijriDayText, facts.hijri.day);
        Copy(texts.hijriMonthText, SaverNameSet.HijriMonthNames[facts.hijri.month - 1].c_str());
        Decimal(texts.hijriYearText, facts.hijri.year);
    } else {
        Copy(texts.hijriDayText, "");
        Copy(texts.hijriMonthText, "");
        Copy(texts.hijriYearText, "");
    }
    Copy(texts.zodiacNameText, facts.zodiacName);
    Decimal(texts.dayInSignText, facts.dayInSign);
    Decimal(texts.solarHijriYearText, facts.solarHijriYear);
    Copy(texts.starNameText, facts.starName);
    Decimal(texts.dayInStarText, facts.dayInStar);
    Copy(texts.localSeasonText, facts.localSeasonName);
    Decimal(texts.dayInLocalSeasonText, facts.dayInLocalSeason);
}

void DrawPrayerTimes(HDC context, int x, int y, const char* line) {
    // The line's own blanks cannot put each time under its heading in any face: their
    // pattern does not follow the cells' even pitch. Its six fields are its runs of
    // non-blanks, and each goes to the middle of its cell.
    const int top = y + RowOf(FaceField::PrayerTimes).y;
    const char* at = line;
    for (int cell = 0; cell < 6; ++cell) {
        while (*at == ' ')
            ++at;
        if (*at == 0) return;
        const char* end = at;
        while (*end != 0 && *end != ' ')
            ++end;
        const int length = static_cast<int>(end - at);
        const int width = LowWord(GetTextExtent(context, at, length));
        const int left = PrayerCellLines[cell] + 1, right = PrayerCellLines[cell + 1];
        TextOut(context, x + left + (right - left - width) / 2, top, at, length);
        at = end;
    }
}

namespace {

// Draws one row with the card's top-left corner at (x, y), in the font the context has.
void DrawRow(HDC context, int x, int y, int w, const FaceRow& row) {
    const char* text = row.text();
    switch (row.layout) {
        case FaceLayout::TopLeft:
            Draw(context, x + row.x, y + row.y, text);
            break;
        case FaceLayout::Centred:
            Draw(context, x + Centred(context, w, text) + row.x, y + row.y, text);
            break;
        case FaceLayout::PrayerCells:
            DrawPrayerTimes(context, x, y, text);
            break;
        case FaceLayout::CityOrPlace:
            if (PlaceIsActive()) {
                DrawPlaceName(context, x, y, text);  // in a font of its own, for its length
            } else {
                Draw(context, x + row.x, y + row.y, text);
            }
            break;
    }
}

}  // namespace

void DrawFace(HDC context, int x, int y, int w) {
    RebuildClock();
    BuildFaceTexts(saver.window.today, saver.store.hijriAdjust);
    SetBkMode(context, TRANSPARENT);  // the card shows through around the letters
    FontSwitch fonts(context);
    int font = 0;
    for (const FaceRow& row : FaceRows) {
        if (row.font != font) fonts.To(font = row.font);
        DrawRow(context, x, y, w, row);
    }
}

void RedrawClock(HDC context, int w) {
    // The context keeps its settings as they come: opaque, white boxes behind the texts, so
    // the blanks wipe the old clock before the new one is written.
    static constexpr char Blanks[] = "         ";
    const FaceRow& clock = RowOf(FaceField::Clock);
    FontSwitch fonts(context);
    fonts.To(clock.font);
    Draw(context, Centred(context, w, Blanks) + 3, clock.y, Blanks);
    DrawRow(context, 0, 0, w, clock);
}

}  // namespace vancal
