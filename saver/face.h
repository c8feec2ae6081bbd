// The calendar face: the texts written over the card, where, and in which fonts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/calendar.h"
#include "platform/ui/ui.h"

namespace vancal {

// One text of the face, in code page 1256: wide enough for any name of the engine's and for
// any 16-bit number.
using FaceText = char[20];

// The face's own texts: numbers in decimal, names copied from the engine's.
struct FaceTexts {
    FaceText hijriDayText;
    FaceText hijriMonthText;
    FaceText hijriYearText;
    FaceText gregorianDayText;
    FaceText gregorianMonthText;
    FaceText gregorianYearText;
    FaceText zodiacNameText;
    FaceText dayInSignText;
    FaceText solarHijriYearText;
    FaceText starNameText;
    FaceText dayInStarText;
    FaceText localSeasonText;
    FaceText dayInLocalSeasonText;
};

// The face's rows: each text it writes over the card, in the order they are drawn.
enum class FaceField : std::uint8_t {
    HijriDay,
    Clock,
    Weekday,
    City,
    GregorianMonth,
    HijriMonth,
    ZodiacName,
    StarName,
    LocalSeasonName,
    GregorianDay,
    GregorianYear,
    HijriYear,
    DayInSign,
    SolarHijriYear,
    DayInStar,
    DayInLocalSeason,
    PrayerTimes,
    Proverb,  // the last: FaceFieldCount counts up to it
};
inline constexpr std::size_t FaceFieldCount = static_cast<std::size_t>(FaceField::Proverb) + 1;

// How a row's text goes on the card; x and y are from the card's top-left corner.
enum class FaceLayout : std::uint8_t {
    TopLeft,      // the text's top-left corner at (x, y)
    Centred,      // centred on the card and moved x pixels from there, its top at y
    PrayerCells,  // a prayer-time line's six times, each centred in its cell, their tops at y
    CityOrPlace,  // a city's name as TopLeft; a stored place's name laid out in the city cell
};

// One row of the face: what it shows, in which font, where, and the panel of the artwork that
// its ink keeps inside.
struct FaceRow {
    FaceField field;
    const char* name;  // what people call it
    int font;          // CreateFaceFont's number
    platform::RECT panel;
    FaceLayout layout;
    std::int16_t x, y;
    const char* (*text)();  // today's text, from the saver's state
};

// Every row, in FaceField's order.
extern const FaceRow FaceRows[FaceFieldCount];
inline const FaceRow& RowOf(FaceField field) {
    return FaceRows[static_cast<std::size_t>(field)];
}

// The lines between the prayer-time cells, from the left frame to the right one.
inline constexpr int PrayerCellLines[7] = {3, 48, 90, 132, 174, 216, 260};

// The face's fonts: 1 for the Hijri day and the clock, 2 to 6 for the Arabic texts.
platform::HFONT CreateFaceFont(int number);
// Font 3's face at `height` pixels for a text in UTF-8: a place's name, which code page 1256
// may not hold.
platform::HFONT CreatePlaceNameFont(int height);

// Today's texts from the engine's facts of the day, the Hijri ones under the moon-sighting
// adjustment (-2 to 2).
void BuildFaceTexts(GregorianDate today, std::int16_t hijriAdjust);
// Draws the whole face with the card's top-left corner at (x, y), the card w pixels wide.
void DrawFace(platform::HDC context, int x, int y, int w);
// Draws the six times of a prayer-time line (Isha to Fajr, left to right) in the current
// font, each centred in its cell, the card's top-left corner at (x, y).
void DrawPrayerTimes(platform::HDC context, int x, int y, const char* line);
// Draws the current clock on a context whose origin is the card's: the card bitmap.
void RedrawClock(platform::HDC context, int w);
// The width of the whole text in the context's font.
std::uint16_t TextWidth(platform::HDC context, const char* text);

}  // namespace vancal
