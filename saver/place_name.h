// A place's name in the city panel: how it is sized, broken and shortened to fit the middle
// cell, and drawn there.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace vancal {

// The city panel's middle cell, a little inside its frame lines (90 and 176), where a place's
// name is centred: glyphs may stand a pixel past their advance. Its lines' cells stay between
// the panel's frame lines above and below (207 and 262).
inline constexpr int PlaceCellLeft = 94, PlaceCellRight = 172;   // inclusive, off the lines
inline constexpr int PlaceCellTop = 208, PlaceCellBottom = 261;  // inclusive, off the lines
// The heights a place's name may take, font 3's first: a long name takes the first it fits.
inline constexpr int PlaceNameLargest = 24, PlaceNameSmallest = 11;
// What ends a line cut short to fit.
inline constexpr char PlaceNameEllipsis[] = "\u2026";

// One line of a place's name: its text (UTF-8) and the top-left corner of its cell from the
// card's top-left corner.
struct PlaceNameLine {
    std::string text;
    int x = 0, y = 0;
    friend bool operator==(const PlaceNameLine&, const PlaceNameLine&) = default;
};

// A place's name as the cell shows it: one line in the largest height that fits it; else two
// lines, broken at a space, in the largest height at which both fit the cell's width and,
// one over the other, its height; else, in the smallest height, the first line as many words
// as fit and the second (or only) line shortened with an ellipsis.
struct PlaceNameLayout {
    int height = PlaceNameLargest;  // the em height of font 3's face, in pixels
    std::vector<PlaceNameLine> lines;
};

// Lays out `name` (UTF-8), measured in the context's fonts; the context's font is as it was
// afterwards.
PlaceNameLayout LayOutPlaceName(platform::HDC context, const char* name);

// Draws a place's name (UTF-8) in the city panel, the card's top-left corner at (x, y), as
// LayOutPlaceName lays it out. The context's font is as it was afterwards.
void DrawPlaceName(platform::HDC context, int x, int y, const char* name);

}  // namespace vancal
