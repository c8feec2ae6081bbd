// The saver's card and icon, drawn in palette indices on a canvas of our own.
#pragma once

#include <string>
#include <vector>

namespace card_art {

// The 16 colours of the card, by their index in the bitmap's palette, in the order of the
// desktop's standard 16-colour palette. `Clear` is no colour: a pixel of the icon that lets
// the background show.
enum Colour : unsigned char {
    Black,
    DarkRed,
    DarkGreen,
    Olive,
    Navy,
    Purple,
    Teal,
    LightGrey,
    Grey,
    Red,
    Green,
    Yellow,
    Blue,
    Magenta,
    Cyan,
    White,
    Clear,
};

struct Rgb {
    unsigned char red, green, blue;
};

// clang-format off
inline constexpr Rgb Palette[16] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
    {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
    {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};
// clang-format on

inline constexpr int CardWidth = 264;
inline constexpr int CardHeight = 302;
inline constexpr int IconSize = 32;

// An image as palette indices, top row first.
class Canvas {
  public:
    Canvas(int width, int height, Colour fill)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Colour At(int x, int y) const { return pixels_[Index(x, y)]; }
    // Pixels outside the canvas are ignored, so shapes may run over its edge.
    void Set(int x, int y, Colour colour) {
        if (Contains(x, y)) pixels_[Index(x, y)] = colour;
    }

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

// Draws the card's artwork: frames, panels, bands and the printed prayer headings. Their
// letters need the installed Arabic face; without it, or when a text would not fit its
// place, the card is left unfinished and `error` says why.
bool DrawCard(Canvas& card, std::string& error);

// The program's icon: a small calendar page in the card's colours, on `Clear`.
Canvas DrawIcon();

}  // namespace card_art
