// The saver's card and icon: panels, frames and bands as integer shapes, and the printed
// prayer headings set in the installed Arabic face without smoothing, so that every pixel
// stays one of the palette's colours.
#include "tools/card_art/card_art.h"

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <iterator>

namespace card_art {
namespace {

// A box of pixels, both edges included.
struct Box {
    int left, top, right, bottom;
};

// A set of pixels, given by whether it holds the pixel at (x, y).
using Region = std::function<bool(int x, int y)>;

// A box with its top and bottom corners rounded by the given radii (0 keeps them square).
// A corner keeps the pixels whose centres lie within its circle; the sums are in half
// pixels, so that pixel centres are odd and pixel edges even.
Region RoundedBox(Box box, int topRadius, int bottomRadius) {
    return [=](int x, int y) {
        if (x < box.left || x > box.right || y < box.top || y > box.bottom) return false;
        const bool top = y < box.top + topRadius;
        const bool bottom = y > box.bottom - bottomRadius;
        const int radius = top ? topRadius : bottom ? bottomRadius : 0;
        const bool left = x < box.left + radius;
        const bool right = x > box.right - radius;
        if (!left && !right) return true;
        const int dx = 2 * x + 1 - 2 * (left ? box.left + radius : box.right + 1 - radius);
        const int dy = 2 * y + 1 - 2 * (top ? box.top + radius : box.bottom + 1 - radius);
        return dx * dx + dy * dy <= 4 * radius * radius;
    };
}

// The ellipse that touches all four edges of the box, tested at pixel centres in half
// pixels: x runs over [-a, a] and y over [-b, b] with the edges at a and b.
Region Ellipse(Box box) {
    return [=](int x, int y) {
        const long long dx = 2 * x - box.left - box.right;
        const long long dy = 2 * y - box.top - box.bottom;
        const long long a = box.right - box.left + 1;
        const long long b = box.bottom - box.top + 1;
        return dx * dx * b * b + dy * dy * a * a <= a * a * b * b;
    };
}

// The triangle with corners at the centres of three pixels, its edges included.
Region Triangle(int x0, int y0, int x1, int y1, int x2, int y2) {
    return [=](int x, int y) {
        auto side = [x, y](int ax, int ay, int bx, int by) {
            return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        };
        const int s0 = side(x0, y0, x1, y1);
        const int s1 = side(x1, y1, x2, y2);
        const int s2 = side(x2, y2, x0, y0);
        return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    };
}

Region Both(const Region& a, const Region& b) {
    return [=](int x, int y) { return a(x, y) && b(x, y); };
}

Region Outside(const Region& a) {
    return [=](int x, int y) { return !a(x, y); };
}

Region Either(const Region& a, const Region& b) {
    return [=](int x, int y) { return a(x, y) || b(x, y); };
}

// The pixels of a region whose four neighbours are in it too: what a frame drawn on the
// region's edge leaves inside.
Region Interior(const Region& region) {
    return [=](int x, int y) {
        return region(x, y) && region(x - 1, y) && region(x + 1, y) && region(x, y - 1) &&
               region(x, y + 1);
    };
}

void Fill(Canvas& canvas, const Region& region, Colour colour) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (region(x, y)) canvas.Set(x, y, colour);
        }
    }
}

// A one-pixel line along the inside of the region's edge.
void Frame(Canvas& canvas, const Region& region, Colour colour) {
    Fill(canvas, Both(region, Outside(Interior(region))), colour);
}

void HorizontalLine(Canvas& canvas, int left, int right, int y, Colour colour) {
    for (int x = left; x <= right; ++x)
        canvas.Set(x, y, colour);
}

void VerticalLine(Canvas& canvas, int x, int top, int bottom, Colour colour) {
    for (int y = top; y <= bottom; ++y)
        canvas.Set(x, y, colour);
}

// A panel's double frame, rounded at the top: its edge, and a second line two pixels inside
// it along the top and the sides. The bottom stays a single line, which leaves room for
// the numbers written just above it. Gives the region within the lines.
constexpr int FrameGap = 2;

Region DoubleFrame(Canvas& canvas, Box box, int radius) {
    const Region outer = RoundedBox(box, radius, 0);
    const Region inner =
        RoundedBox({box.left + FrameGap, box.top + FrameGap, box.right - FrameGap, box.bottom},
                   radius - FrameGap, 0);
    Fill(canvas, outer, White);
    Frame(canvas, outer, DarkGreen);
    Frame(canvas, inner, DarkGreen);
    return Interior(inner);
}

// The card's regions, in card pixels.
constexpr Box WeekdayPanel{36, 1, 224, 46};
constexpr Box GregorianPanel{3, 47, 90, 104};
constexpr Box HijriPanel{90, 36, 176, 104};
constexpr Box ZodiacPanel{176, 47, 260, 104};
constexpr Box ClockBand{3, 105, 260, 154};
constexpr Box ClockEllipse{6, 107, 257, 152};
constexpr Box PrayerHeadings{3, 155, 260, 180};
constexpr Box PrayerTimes{3, 181, 260, 205};
constexpr Box SeasonPanel{3, 207, 260, 262};
constexpr Box SeasonMiddle{90, 207, 176, 262};
constexpr Box CornerMark{239, 0, 263, 24};
constexpr int CornerShadowBottom = 28;
constexpr Box MakerLine{2, 289, 61, 300};
// The year's grey band in the Gregorian and zodiac panels, closed by a rule below it.
constexpr int BandTop = 52;
constexpr int BandBottom = 71;
constexpr int BandRule = 72;
constexpr int PanelRadius = 6;
constexpr int WeekdayRadius = 9;
// How far the Hijri wedge spreads along the panel's bottom, and the bow tie of the season
// panel's middle cell along each side of its two corners.
constexpr int WedgeBase = 16;
constexpr int BowTieAcross = 30;
constexpr int BowTieDown = BowTieAcross * (SeasonMiddle.bottom - SeasonMiddle.top) /
                           (SeasonMiddle.right - SeasonMiddle.left);  // 19

// The six prayer cells from left to right: their dividers, and the printed name of each.
// The names read from right to left, dawn first.
constexpr int PrayerCellEdges[] = {3, 48, 90, 132, 174, 216, 260};
// clang-format off
constexpr const char8_t* PrayerHeadingNames[] = {
    /* 0 */ u8"العشاء",
    /* 1 */ u8"المغرب",
    /* 2 */ u8"العصر",
    /* 3 */ u8"الظهر",
    /* 4 */ u8"الإشراق",
    /* 5 */ u8"الفجر",
};
// clang-format on
static_assert(std::size(PrayerCellEdges) == std::size(PrayerHeadingNames) + 1);
constexpr const char8_t* MakerText = u8"تقويم الفانتوق";

// The faces that set the printed texts. Each is asked for by its family, so that a missing
// face is noticed instead of quietly replaced; unsmoothed and unhinted, so that the letters
// are plain palette pixels and do not follow the machine's hinting settings.
struct Face {
    const char* family;
    int pixels;
    QFont::Weight weight;
};
constexpr Face HeadingFace{"Noto Naskh Arabic UI", 14, QFont::Bold};
constexpr Face MakerFace{"Noto Sans Arabic UI", 11, QFont::Normal};

// Sets a text in the face and writes its inked pixels in the colour, centred on the box.
// Fails when the face is not installed or the letters do not fit the box.
bool PrintCentred(Canvas& canvas, const char8_t* text, const Face& face, Box box, Colour colour,
                  std::string& error) {
    QFont font(QString::fromUtf8(face.family));
    font.setPixelSize(face.pixels);
    font.setWeight(face.weight);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontInfo info(font);
    if (info.family() != QString::fromUtf8(face.family) || info.weight() != face.weight) {
        error = std::string("the face \"") + face.family + "\" of weight " +
                std::to_string(face.weight) + " is not installed";
        return false;
    }
    const QString letters = QString::fromUtf8(text);
    QImage sheet(face.pixels * static_cast<int>(letters.size()) + 2 * face.pixels, 3 * face.pixels,
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.setLayoutDirection(Qt::RightToLeft);
        painter.drawText(face.pixels, 2 * face.pixels, letters);
    }
    // The inked box of the letters.
    int left = sheet.width(), top = sheet.height(), right = -1, bottom = -1;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            if (sheet.pixel(x, y) == qRgb(255, 255, 255)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0 || left == 0 || top == 0 || right == sheet.width() - 1 ||
        bottom == sheet.height() - 1) {
        error = "\"" + letters.toStdString() + "\" does not lie within its sheet";
        return false;
    }
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    if (width > box.right - box.left + 1 || height > box.bottom - box.top + 1) {
        error = "\"" + letters.toStdString() + "\" does not fit its place on the card";
        return false;
    }
    const int atX = box.left + (box.right - box.left + 1 - width) / 2;
    const int atY = box.top + (box.bottom - box.top + 1 - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (sheet.pixel(left + x, top + y) != qRgb(255, 255, 255))
                canvas.Set(atX + x, atY + y, colour);
        }
    }
    return true;
}

// The turned-down page corner: a black-framed square whose upper-right half is black, and
// a grey shadow that leans from under its lower edge to the card's right edge.
void DrawCornerMark(Canvas& card) {
    const Region square = RoundedBox(CornerMark, 0, 0);
    Fill(card, square, White);
    Frame(card, square, Black);
    Fill(card,
         Triangle(CornerMark.left, CornerMark.top, CornerMark.right, CornerMark.top,
                  CornerMark.right, CornerMark.bottom),
         Black);
    for (int y = CornerMark.bottom + 1; y <= CornerShadowBottom; ++y)
        HorizontalLine(card, CornerMark.left + (y - CornerMark.bottom), CornerMark.right, y, Grey);
}

// A panel with the year's grey band: the Gregorian and the zodiac panels.
void DrawBandedPanel(Canvas& card, Box box) {
    const Region inside = DoubleFrame(card, box, PanelRadius);
    Fill(card, Both(inside, [](int, int y) { return y >= BandTop && y <= BandBottom; }), LightGrey);
    HorizontalLine(card, box.left + FrameGap, box.right - FrameGap, BandRule, DarkGreen);
}

// The Hijri panel: taller than its neighbours, with a thin grey wedge from its upper-left
// corner to its lower-right one.
void DrawHijriPanel(Canvas& card) {
    const Region inside = DoubleFrame(card, HijriPanel, PanelRadius);
    const Box b = HijriPanel;
    Fill(card,
         Both(inside, Triangle(b.left, b.top, b.right, b.bottom, b.right - WedgeBase, b.bottom)),
         LightGrey);
}

// The clock band: a frame with an ellipse inside, white within the ellipse so that the
// clock's white boxes do not show.
void DrawClockBand(Canvas& card) {
    Frame(card, RoundedBox(ClockBand, 0, 0), DarkGreen);
    Frame(card, Ellipse(ClockEllipse), DarkGreen);
}

// The prayer rows: grey headings over white times, six cells each.
bool DrawPrayerRows(Canvas& card, std::string& error) {
    Fill(card, RoundedBox(PrayerHeadings, 0, 0), LightGrey);
    Frame(card, RoundedBox(PrayerHeadings, 0, 0), DarkGreen);
    Frame(card,
          RoundedBox({PrayerTimes.left, PrayerTimes.top - 1, PrayerTimes.right, PrayerTimes.bottom},
                     0, 0),
          DarkGreen);
    for (std::size_t cell = 1; cell + 1 < std::size(PrayerCellEdges); ++cell)
        VerticalLine(card, PrayerCellEdges[cell], PrayerHeadings.top, PrayerTimes.bottom,
                     DarkGreen);
    for (std::size_t cell = 0; cell < std::size(PrayerHeadingNames); ++cell) {
        const Box heading{PrayerCellEdges[cell] + 1, PrayerHeadings.top + 1,
                          PrayerCellEdges[cell + 1] - 1, PrayerHeadings.bottom - 1};
        if (!PrintCentred(card, PrayerHeadingNames[cell], HeadingFace, heading, Black, error))
            return false;
    }
    return true;
}

// The season panel: three cells, the middle one crossed by a grey bow tie from its
// lower-left corner to its upper-right one.
void DrawSeasonPanel(Canvas& card) {
    const Region panel = RoundedBox(SeasonPanel, 0, PanelRadius);
    Frame(card, panel, DarkGreen);
    const Box m = SeasonMiddle;
    const int midX = (m.left + m.right) / 2;
    const int midY = (m.top + m.bottom) / 2;
    const Region lowerLeft =
        Either(Triangle(m.left, m.bottom - BowTieDown, m.left, m.bottom, midX, midY),
               Triangle(m.left, m.bottom, m.left + BowTieAcross, m.bottom, midX, midY));
    const Region upperRight =
        Either(Triangle(m.right - BowTieAcross, m.top, m.right, m.top, midX, midY),
               Triangle(m.right, m.top, m.right, m.top + BowTieDown, midX, midY));
    Fill(card, Both(Interior(panel), Either(lowerLeft, upperRight)), LightGrey);
    VerticalLine(card, m.left, m.top, m.bottom, DarkGreen);
    VerticalLine(card, m.right, m.top, m.bottom, DarkGreen);
}

}  // namespace

bool DrawCard(Canvas& card, std::string& error) {
    // The tear-off edge: one pixel in three along the top row.
    for (int x = 0; x < CornerMark.left; x += 3)
        card.Set(x, 0, Black);
    DrawCornerMark(card);
    Frame(card, RoundedBox(WeekdayPanel, WeekdayRadius, WeekdayRadius), DarkGreen);
    DrawBandedPanel(card, GregorianPanel);
    DrawBandedPanel(card, ZodiacPanel);
    // Drawn after its neighbours: it rises into the weekday panel and shares their sides.
    DrawHijriPanel(card);
    DrawClockBand(card);
    if (!DrawPrayerRows(card, error)) return false;
    DrawSeasonPanel(card);
    return PrintCentred(card, MakerText, MakerFace, MakerLine, DarkGreen, error);
}

Canvas DrawIcon() {
    Canvas icon(IconSize, IconSize, Clear);
    // The page and its shadow.
    Fill(icon, RoundedBox({5, 6, 30, 30}, 0, 0), Grey);
    const Region page = RoundedBox({3, 4, 28, 28}, 0, 0);
    Fill(icon, page, White);
    Frame(icon, page, DarkGreen);
    // The green heading with its two rings, and the year's grey band.
    Fill(icon, RoundedBox({3, 4, 28, 10}, 0, 0), DarkGreen);
    Fill(icon, RoundedBox({8, 1, 9, 7}, 0, 0), Black);
    Fill(icon, RoundedBox({22, 1, 23, 7}, 0, 0), Black);
    Fill(icon, RoundedBox({4, 11, 27, 13}, 0, 0), LightGrey);
    // A crescent: a disc with a disc cut out beside it.
    const Region moon = RoundedBox({11, 15, 22, 26}, 6, 6);
    const Region bite = RoundedBox({15, 14, 26, 25}, 6, 6);
    Fill(icon, Both(moon, Outside(bite)), DarkGreen);
    return icon;
}

}  // namespace card_art
