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
    // Only the chosen faces draw: a missing glyph must not be taken from another font. With
    // more than one face, Qt takes each glyph from the first that has it (and must be let
    // merge for that), and every character the programs draw is in one of them.
    if (families.size() == 1) font.setStyleStrategy(QFont::NoFontMerging);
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

// The faces of a font that takes UTF-8: a name from outside the system may hold letters
// (Łódź, Győr) that the face asked for lacks, and these come from a wide sans face.
QStringList WithWideFace(QStringList families) {
    families.append(QStringLiteral("DejaVu Sans"));
    return families;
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
    const QStringList families = detail::FamiliesFor(faceName);
    std::unique_ptr<detail::FontData> data =
        detail::MakeFont(utf8 ? detail::WithWideFace(families) : families, height, weight,
                         italic != 0, underline != 0, strikeOut != 0);
    data->utf8 = utf8;
    return detail::Add<HandleKind::Font>(std::move(data));
}

bool TextOut(HDC context, int x, int y, const char* text, int length) {
    detail::ContextData* data = detail::Find(context);
    detail::FontData* font = data != nullptr ? detail::Find(data->font) : nullptr;
    detail::DrawingSurface* surface = data != nullptr ? detail::SurfaceFor(*data) : nullptr;
    if (surface == nullptr || font == nullptr) return false;
    const QString string = detail::TextRun(*font, text, length);
    const QFont& face = detail::SizedFont(*font);
    const QFontMetricsF metrics(face);
    const QRectF box(x, y, metrics.horizontalAdvance(string), metrics.height());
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
    painter.setFont(face);
    painter.setPen(data->textColor);
    // The base direction follows the text, so an Arabic text reads right to left; the box is
    // exactly as wide as the text, so it starts at x either way.
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                     string);
    painter.end();
    surface->Send(*data, touched);
    detail::Touch(*data, touched);
    return true;
}

DWORD GetTextExtent(HDC context, const char* text, int length) {
    const detail::ContextData* data = detail::Find(context);
    detail::FontData* font = data != nullptr ? detail::Find(data->font) : nullptr;
    if (font == nullptr) return 0;
    const QFontMetricsF metrics(detail::SizedFont(*font));
    const auto width = static_cast<std::uint16_t>(
        std::lround(metrics.horizontalAdvance(detail::TextRun(*font, text, length))));
    const auto height = static_cast<std::uint16_t>(std::lround(metrics.height()));
    return static_cast<DWORD>(MakeLong(width, height));
}

}  // namespace platform
