// Fonts by face name and pixel height, and text output with Arabic shaping.
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <cstring>

#include "platform/base/cp1256.h"
#include "platform/ui/objects.h"

namespace platform {
namespace detail {
namespace {

// The installed faces that stand in for the faces the programs ask for. "System" is a bold
// sans face with Latin digits. The Arabic faces are one Naskh face, its own Latin digits
// with it: its letters are narrow enough for the card's stretched names and short enough,
// tails and marks included, for the rows the card gives them, and its digits are short
// enough to sit under a name without touching it. No other face is ever asked for.
const QStringList LatinFamilies{QStringLiteral("Liberation Sans")};
const QStringList ArabicFamilies{QStringLiteral("Lateef")};
const QStringList FixedFamilies{QStringLiteral("DejaVu Sans Mono")};

// A font of the families; a height below 0 is its em size in pixels (the character height
// without leading), else a cell height (ascent and descent together, 0 for the default) left
// in the data for the first use to apply.
std::unique_ptr<FontData> MakeFont(const QStringList& families, int height, int weight, bool italic,
                                   bool underline, bool strikeOut) {
    auto data = std::make_unique<FontData>();
    QFont& font = data->font;
    font.setFamilies(families);
    // Only the chosen face draws: a missing glyph must not be taken from another font. A
    // font that takes UTF-8 chooses a face of its own for a text its face cannot draw whole.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight == 0 ? 400 : weight, 100, 900)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    if (height < 0) {
        font.setPixelSize(-height);
    } else {
        data->cellHeight = height == 0 ? 16 : height;
    }
    return data;
}

// The font at its size, a cell height turned into the pixel size that gives it.
const QFont& SizedFont(FontData& data) {
    if (data.cellHeight != 0) {
        constexpr int Probe = 100;
        data.font.setPixelSize(Probe);
        const QFontMetricsF probe(data.font);
        data.font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(data.cellHeight * Probe / probe.height()))));
        data.cellHeight = 0;
    }
    return data.font;
}

HFONT AddStockFont(const QStringList& families, int height, int weight) {
    std::unique_ptr<FontData> data = MakeFont(families, height, weight, false, false, false);
    data->stock = true;
    return Add<HandleKind::Font>(std::move(data));
}

// A run of `length` bytes in the font's encoding; nothing for a null text or a length of 0 or
// less.
QString TextRun(const FontData& font, const char* text, int length) {
    if (text == nullptr || length <= 0) return {};
    const std::string_view bytes(text, static_cast<std::size_t>(length));
    return font.utf8 ? QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                     : ToQString(bytes);
}

// The faces a font that takes UTF-8 turns to, in order, for a name from outside the system
// with letters (Łódź, Győr) that the face asked for lacks: a wide sans face.
const QStringList FallbackFamilies{QStringLiteral("DejaVu Sans")};

bool HoldsEvery(const QFont& face, const QString& text) {
    const QFontMetricsF metrics(face);
    for (const char32_t c : text.toUcs4()) {
        if (!metrics.inFontUcs4(c)) return false;
    }
    return true;
}

// How tall a face's capitals stand, by the ink of one: the faces' own figures for it are not
// all measured alike.
qreal CapHeight(const QFont& face) {
    return QFontMetricsF(face).tightBoundingRect(QStringLiteral("H")).height();
}

// The face that draws `text` in `font`, and how far below the font's top its own top lies.
// A text is drawn in one face that holds all its letters: letters taken one by one from
// several faces differ in size and weight (a fallback's Latin capitals stand half as tall
// again as the Naskh face's). A fallback face is sized so that its capitals stand as tall
// as the font's own, and set on the font's baseline. A text no face holds whole takes each
// letter from the first face that has it, so that every letter still shows.
struct TextFace {
    QFont face;
    qreal top = 0;
};

TextFace FaceFor(FontData& data, const QString& text) {
    const QFont& own = SizedFont(data);
    if (!data.utf8 || HoldsEvery(own, text)) return {own};
    const QFontMetricsF ownMetrics(own);
    for (const QString& family : FallbackFamilies) {
        QFont fallback = own;
        fallback.setFamilies({family});
        if (!HoldsEvery(fallback, text)) continue;
        const qreal capHeight = CapHeight(fallback);
        if (capHeight > 0) {
            fallback.setPixelSize(std::max(
                1, static_cast<int>(std::lround(own.pixelSize() * CapHeight(own) / capHeight))));
        }
        return {fallback, ownMetrics.ascent() - QFontMetricsF(fallback).ascent()};
    }
    QFont merged = own;
    QStringList families = own.families();
    families.append(FallbackFamilies);
    merged.setFamilies(families);
    merged.setStyleStrategy(QFont::PreferDefault);
    return {merged};
}

}  // namespace

QString ToQString(std::string_view text) {
    return QString::fromStdU16String(Cp1256ToUtf16(text));
}

QString ToQString(const char* text) {
    return text == nullptr ? QString() : ToQString(std::string_view(text));
}

std::string ToCp1256(const QString& text) {
    return Utf16ToCp1256(text.toStdU16String());
}

QString ToQString(const char* text, bool utf8) {
    if (!utf8) return ToQString(text);
    return text == nullptr ? QString() : QString::fromUtf8(text);
}

std::string FromQString(const QString& text, bool utf8) {
    return utf8 ? text.toStdString() : ToCp1256(text);
}

QStringList FamiliesFor(const char* faceName) {
    if (faceName != nullptr &&
        QString::fromLatin1(faceName).compare("System", Qt::CaseInsensitive) == 0)
        return LatinFamilies;
    return ArabicFamilies;
}

void MakeStockFonts(DesktopState& state) {
    state.systemFont = AddStockFont(LatinFamilies, 16, FW_BOLD);
    state.fixedFont = AddStockFont(FixedFamilies, 16, FW_NORMAL);
    state.variableFont = AddStockFont(LatinFamilies, 13, FW_NORMAL);
}

HFONT StockFont(int which) {
    const DesktopState& state = Desktop();
    switch (which) {
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
            return state.systemFont;
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case SYSTEM_FIXED_FONT:
            return state.fixedFont;
        case ANSI_VAR_FONT:
            return state.variableFont;
        default:
            return HFONT{};
    }
}

HFONT DefaultFont() {
    return Desktop().systemFont;
}

}  // namespace detail

HFONT CreateFont(int height, int, int, int, int weight, std::uint8_t italic, std::uint8_t underline,
                 std::uint8_t strikeOut, std::uint8_t charSet, std::uint8_t, std::uint8_t,
                 std::uint8_t, std::uint8_t, const char* faceName) {
    if (height < -2000 || height > 2000) return HFONT{};
    const bool utf8 = charSet == Utf8CharSet;
    std::unique_ptr<detail::FontData> data = detail::MakeFont(
        detail::FamiliesFor(faceName), height, weight, italic != 0, underline != 0, strikeOut != 0);
    data->utf8 = utf8;
    return detail::Add<HandleKind::Font>(std::move(data));
}

bool TextOut(HDC context, int x, int y, const char* text, int length) {
    detail::ContextData* data = detail::Find(context);
    detail::FontData* font = data != nullptr ? detail::Find(data->font) : nullptr;
    detail::DrawingSurface* surface = data != nullptr ? detail::SurfaceFor(*data) : nullptr;
    if (surface == nullptr || font == nullptr) return false;
    const QString string = detail::TextRun(*font, text, length);
    const detail::TextFace face = detail::FaceFor(*font, string);
    const QFontMetricsF metrics(face.face);
    // The box is the font's own cell, whichever face draws the text in it.
    const QRectF box(x, y, metrics.horizontalAdvance(string),
                     QFontMetricsF(detail::SizedFont(*font)).height());
    // Glyphs may reach a little beyond their advance; a margin covers what they overhang.
    const QRect touched =
        box.toAlignedRect().adjusted(-4, -2, 4, 2) & QRect(QPoint(), surface->Size());
    // Drawn on the program's copy of that part, which is the image itself where there is one.
    QPoint origin;
    QImage* patch = surface->Patch(*data, touched, origin);
    if (patch == nullptr) return true;

    QPainter painter(patch);
    painter.translate(-origin);
    if (data->backgroundMode == OPAQUE) painter.fillRect(box, data->backgroundColor);
    painter.setFont(face.face);
    painter.setPen(data->textColor);
    // The base direction follows the text, so an Arabic text reads right to left; the box is
    // exactly as wide as the text, so it starts at x either way.
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    painter.drawText(box.translated(0, face.top),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, string);
    painter.end();
    surface->Send(*data, touched);
    detail::Touch(*data, touched);
    return true;
}

DWORD GetTextExtent(HDC context, const char* text, int length) {
    const detail::ContextData* data = detail::Find(context);
    detail::FontData* font = data != nullptr ? detail::Find(data->font) : nullptr;
    if (font == nullptr) return 0;
    const QString string = detail::TextRun(*font, text, length);
    const auto width = static_cast<std::uint16_t>(
        std::lround(QFontMetricsF(detail::FaceFor(*font, string).face).horizontalAdvance(string)));
    const auto height =
        static_cast<std::uint16_t>(std::lround(QFontMetricsF(detail::SizedFont(*font)).height()));
    return static_cast<DWORD>(MakeLong(width, height));
}

}  // namespace platform
