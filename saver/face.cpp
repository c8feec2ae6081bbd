// The calendar face: today's texts, drawn once over the card, and the clock redrawn into it.
#include "saver/face.h"

#include <cstring>

#include "platform/base/strings.h"
#include "saver/place_name.h"
#include "saver/proverb_table.h"
#include "saver/state.h"

namespace vancal {

using namespace platform;

// clang-format off
const FacePlacement FaceNamePlacements[5] = {
    /* 0 */ {&FaceTexts::gregorianMonthText, 25, 74},
    /* 1 */ {&FaceTexts::hijriMonthText, 106, 68},
    /* 2 */ {&FaceTexts::zodiacNameText, 198, 74},
    /* 3 */ {&FaceTexts::starNameText, 22, 217},
    /* 4 */ {&FaceTexts::localSeasonText, 200, 217},
};

const FacePlacement FaceNumberPlacements[7] = {
    /* 0 */ {&FaceTexts::gregorianDayText, 43, 90},
    /* 1 */ {&FaceTexts::gregorianYearText, 30, 56},
    /* 2 */ {&FaceTexts::hijriYearText, 117, 85},
    /* 3 */ {&FaceTexts::dayInSignText, 210, 90},
    /* 4 */ {&FaceTexts::solarHijriYearText, 202, 56},
    /* 5 */ {&FaceTexts::dayInStarText, 28, 242},
    /* 6 */ {&FaceTexts::dayInLocalSeasonText, 207, 242},
};
// clang-format on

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

}  // namespace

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
        TextOut(context, x + left + (right - left - width) / 2, y + PrayerTimesY, at, length);
        at = end;
    }
}

void DrawFace(HDC context, int x, int y, int w) {
    RebuildClock();
    SetBkMode(context, TRANSPARENT);  // the card shows through around the letters
    FontSwitch fonts(context);
    fonts.To(1);
    BuildFaceTexts(saver.window.today, saver.store.hijriAdjust);
    Draw(context, x + Centred(context, w, saver.face.hijriDayText), y + HijriDayY,
         saver.face.hijriDayText);
    Draw(context, x + Centred(context, w, saver.window.clock.text) + ClockShift, y + ClockY,
         saver.window.clock.text);
    fonts.To(2);
    Draw(context, x + WeekdayX, y + WeekdayY, saver.window.weekdayName.c_str());
    if (PlaceIsActive()) {
        DrawPlaceName(context, x, y, saver.store.place->name.c_str());
    } else {
        fonts.To(3);
        Draw(context, x + CityX, y + CityY, ActiveCity().name.c_str());
    }
    fonts.To(4);
    for (const FacePlacement& row : FaceNamePlacements) {
        Draw(context, x + row.x, y + row.y, saver.face.*row.text);
    }
    fonts.To(5);
    for (const FacePlacement& row : FaceNumberPlacements) {
        Draw(context, x + row.x, y + row.y, saver.face.*row.text);
    }
    DrawPrayerTimes(context, x, y, saver.window.prayerText.text);
    fonts.To(6);
    const char* proverb = ProverbOfTheDay(saver.window.today);
    Draw(context, x + Centred(context, w, proverb), y + ProverbY, proverb);
}

void RedrawClock(HDC context, int w) {
    // The context keeps its settings as they come: opaque, white boxes behind the texts, so
    // the blanks wipe the old clock before the new one is written.
    static constexpr char Blanks[] = "         ";
    FontSwitch fonts(context);
    fonts.To(1);
    Draw(context, Centred(context, w, Blanks) + 3, ClockY, Blanks);
    Draw(context, Centred(context, w, saver.window.clock.text) + ClockShift, ClockY,
         saver.window.clock.text);
}

}  // namespace vancal
