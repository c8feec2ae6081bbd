// A place's name fitted to the city panel's middle cell: sized, broken, shortened, drawn.
#include "saver/place_name.h"

#include <algorithm>
#include <string_view>

#include "saver/face.h"

namespace vancal {

using namespace platform;

namespace {

constexpr int CellWidth = PlaceCellRight - PlaceCellLeft + 1;
constexpr int CellHeight = PlaceCellBottom - PlaceCellTop + 1;

// Font 3's face at one height, selected into the context while it lives.
class PlaceFont {
  public:
    PlaceFont(HDC context, int height)
        : context_(context),
          font_(CreatePlaceNameFont(height)),
          saved_(SelectObject(context, font_)) {}
    ~PlaceFont() {
        SelectObject(context_, saved_);
        DeleteObject(font_);
    }
    PlaceFont(const PlaceFont&) = delete;
    PlaceFont& operator=(const PlaceFont&) = delete;

    int Width(std::string_view text) const {
        return LowWord(GetTextExtent(context_, text.data(), static_cast<int>(text.size())));
    }
    int LineHeight() const { return HighWord(GetTextExtent(context_, "", 0)); }
    bool Fits(std::string_view text) const { return Width(text) <= CellWidth; }

  private:
    HDC context_;
    HFONT font_;
    HFONT saved_;
};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The text, or as much of it as fits with the ellipsis after it, cut between two characters.
std::string Shortened(const PlaceFont& font, std::string_view text) {
    if (font.Fits(text)) return std::string(text);
    for (std::size_t end = text.size(); end > 0;) {
        do {
            --end;
        } while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
        std::string shortened(Trimmed(text.substr(0, end)));
        shortened += PlaceNameEllipsis;
        if (font.Fits(shortened)) return shortened;
    }
    return PlaceNameEllipsis;
}

// A line centred on the cell's width, its cell's top at `top`.
PlaceNameLine Centred(const PlaceFont& font, std::string_view text, int top) {
    return {std::string(text), PlaceCellLeft + (CellWidth - font.Width(text)) / 2, top};
}

// The break of `name` into two lines that fit, the wider of them as narrow as can be; npos
// when no break at a space gives two lines that fit.
std::size_t BestBreak(const PlaceFont& font, std::string_view name) {
    std::size_t best = std::string_view::npos;
    int bestWidth = CellWidth + 1;
    for (std::size_t at = name.find(' '); at != std::string_view::npos;
         at = name.find(' ', at + 1)) {
        const std::string_view first = Trimmed(name.substr(0, at));
        const std::string_view second = Trimmed(name.substr(at + 1));
        if (first.empty() || second.empty()) continue;
        const int wider = std::max(font.Width(first), font.Width(second));
        if (wider < bestWidth) best = at, bestWidth = wider;
    }
    return best;
}

// The last space before which the name's words fit one line; npos when its first word
// alone is too wide.
std::size_t GreedyBreak(const PlaceFont& font, std::string_view name) {
    std::size_t kept = std::string_view::npos;
    for (std::size_t at = name.find(' '); at != std::string_view::npos;
         at = name.find(' ', at + 1)) {
        const std::string_view first = Trimmed(name.substr(0, at));
        if (first.empty()) continue;
        if (!font.Fits(first)) break;
        kept = at;
    }
    return kept;
}

}  // namespace

PlaceNameLayout LayOutPlaceName(HDC context, const char* name) {
    const std::string_view text = Trimmed(name);
    // Twice the middle of the city's line, where the names' lines are centred.
    const int middle2 =
        2 * RowOf(FaceField::City).y + PlaceFont(context, PlaceNameLargest).LineHeight();
    PlaceNameLayout layout;
    for (int height = PlaceNameLargest; height >= PlaceNameSmallest; --height) {
        const PlaceFont font(context, height);
        if (!font.Fits(text)) continue;
        layout.height = height;
        layout.lines = {Centred(font, text, (middle2 - font.LineHeight()) / 2)};
        return layout;
    }
    // Two lines one over the other, kept inside the cell's height.
    const auto twoLines = [&](const PlaceFont& font, std::string_view first,
                              std::string_view second) {
        const int line = font.LineHeight();
        const int top =
            std::clamp((middle2 - 2 * line) / 2, PlaceCellTop, PlaceCellBottom + 1 - 2 * line);
        layout.lines = {Centred(font, first, top), Centred(font, second, top + line)};
    };
    for (int height = PlaceNameLargest; height >= PlaceNameSmallest; --height) {
        const PlaceFont font(context, height);
        if (2 * font.LineHeight() > CellHeight) continue;
        const std::size_t at = BestBreak(font, text);
        if (at == std::string_view::npos) continue;
        layout.height = height;
        twoLines(font, Trimmed(text.substr(0, at)), Trimmed(text.substr(at + 1)));
        return layout;
    }
    const PlaceFont font(context, PlaceNameSmallest);
    layout.height = PlaceNameSmallest;
    const std::size_t at =
        2 * font.LineHeight() <= CellHeight ? GreedyBreak(font, text) : std::string_view::npos;
    if (at == std::string_view::npos) {
        const std::string only = Shortened(font, text);
        layout.lines = {Centred(font, only, (middle2 - font.LineHeight()) / 2)};
    } else {
        twoLines(font, Trimmed(text.substr(0, at)), Shortened(font, Trimmed(text.substr(at + 1))));
    }
    return layout;
}

void DrawPlaceName(HDC context, int x, int y, const char* name) {
    const PlaceNameLayout layout = LayOutPlaceName(context, name);
    const PlaceFont font(context, layout.height);
    for (const PlaceNameLine& line : layout.lines) {
        TextOut(context, x + line.x, y + line.y, line.text.c_str(),
                static_cast<int>(line.text.size()));
    }
}

}  // namespace vancal
