// The calendar face: the texts written over the card, where, and in which fonts.
#pragma once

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

// One text of the face and its top-left corner from the card's top-left corner.
struct FacePlacement {
    FaceText FaceTexts::*text;
    std::int16_t x, y;
};

// The names, in font 4, and the numbers, in font 5.
extern const FacePlacement FaceNamePlacements[5];
extern const FacePlacement FaceNumberPlacements[7];

// Where the face's other texts go, from the card's top-left corner: the weekday's and the
// city's top-left corners, and the tops of the texts centred on the card (the clock moved
// ClockShift pixels from the centre) and of the prayer times.
inline constexpr int WeekdayX = 102, WeekdayY = 4, CityX = 105, CityY = 220;
inline constexpr int HijriDayY = 39, ClockY = 115, ClockShift = -5, ProverbY = 265;
inline constexpr int PrayerTimesY = 184;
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
