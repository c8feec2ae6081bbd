// Fonts by face and height, and text drawn and measured as a person sees it.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "platform/base/cp1256.h"
#include "platform/ui/objects.h"
#include "platform/ui/ui.h"

namespace platform {
namespace {

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

HFONT Font(int height, const char* face) {
    return CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, 178, 3, 2, 1, 2, face);
}

// The box holding every pixel darker than mid grey; empty when there is none.
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

Ink InkOf(HDC context, int width, int height) {
    Ink ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const DWORD pixel = GetPixel(context, x, y);
            if ((pixel & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

constexpr Cp1256Text Weekday{u8"الثلاثاء"};
constexpr Cp1256Text Proverb{u8"الصبر مفتاح الفرج ـ 20"};

class TextTest : public testing::Test {
  protected:
    void SetUp() override {
        static const bool registered = [] {
            const WNDCLASS windowClass{0, PlainProc, HINSTANCE{}, HBRUSH{}, "TextTestClass"};
            return RegisterClass(&windowClass);
        }();
        ASSERT_TRUE(registered);
        window_ = CreateWindow("TextTestClass", nullptr, WS_POPUP, 0, 0, Width, Height, HWND{},
                               HINSTANCE{}, 0);
        context_ = GetDC(window_);
        Clear(WHITE_BRUSH);
    }
    void TearDown() override {
        ReleaseDC(window_, context_);
        DestroyWindow(window_);
    }
    void Clear(int brush) {
        const RECT all{0, 0, Width, Height};
        FillRect(context_, &all, GetStockBrush(brush));
    }
    static constexpr int Width = 300, Height = 80;
    HWND window_;
    HDC context_;
};

// The faces the programs name map to installed faces: "System" to one Latin face, the
// Arabic faces to one Arabic face, its Latin digits, colon and blanks with it. Every
// character the programs draw comes from those, never from a face the system would choose.
TEST_F(TextTest, FacesMapToTheInstalledFamiliesWithoutFallback) {
    const QStringList arabic{"Lateef"};
    struct Case {
        const char* face;
        QStringList families;
    };
    const Case cases[] = {{"System", {"Liberation Sans"}},
                          {"Arabic Transparent", arabic},
                          {"System Arabic", arabic},
                          {"MS Sans Serif", arabic},
                          {"Helv", arabic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const HFONT font = Font(-24, c.face);
        ASSERT_TRUE(font);
        const QFont& qfont = detail::Find(font)->font;
        EXPECT_EQ(qfont.families(), c.families);
        EXPECT_EQ(QFontInfo(qfont).family(), c.families.front());  // installed, not a stand-in
        EXPECT_TRUE(QFontInfo(qfont).bold());
        DeleteObject(font);
    }
    const HFONT arabicFont = Font(-16, "Arabic Transparent");
    struct Run {
        const char* text;
        const char* family;
    };
    const Run runs[] = {
        {"ءآأؤإئابةتثجحخدذرزسشصضطظعغـفقكلمنهوىيًٌٍَُِّْ،؛؟", "Lateef"},
        {"0123456789: -", "Lateef"},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.family);
        QTextLayout layout(QString::fromUtf8(run.text), detail::Find(arabicFont)->font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& glyphs : layout.glyphRuns()) {
            EXPECT_EQ(glyphs.rawFont().familyName(), run.family);
            for (const quint32 glyph : glyphs.glyphIndexes())
                EXPECT_NE(glyph, 0u);  // no character without its glyph
        }
    }
    DeleteObject(arabicFont);
}

TEST_F(TextTest, ANegativeHeightIsTheCharacterHeight) {
    for (const int height : {13, 16, 24, 29}) {
        SCOPED_TRACE(height);
        Clear(WHITE_BRUSH);
        const HFONT font = Font(-height, "Arabic Transparent");
        const HFONT saved = SelectObject(context_, font);
        // A lam (tall) and a jeem (deep) together span about the character height.
        const Cp1256Text<8> tallAndDeep{u8"لج"};
        TextOut(context_, 10, 5, tallAndDeep.c_str(), static_cast<int>(tallAndDeep.size()));
        const Ink ink = InkOf(context_, Width, Height);
        ASSERT_FALSE(ink.Empty());
        const int tolerance = height / 4 + 1;
        EXPECT_NEAR(ink.Height(), height, tolerance);
        const DWORD extent = GetTextExtent(context_, tallAndDeep.c_str(), 4);
        EXPECT_GE(HighWord(extent), height);  // the cell adds the internal leading
        SelectObject(context_, saved);
        DeleteObject(font);
    }
}

// A height of 0 or more is the cell, ascent and descent together: the stock fonts' too, which
// are sized only when first used. Drawing first or measuring first gives the same cell.
TEST_F(TextTest, APositiveHeightIsTheCellHeight) {
    struct Case {
        const char* what;
        HFONT font;
        int cell;
        bool drawnFirst;
    };
    const Case cases[] = {
        {"system", GetStockFont(SYSTEM_FONT), 16, false},
        {"variable", GetStockFont(ANSI_VAR_FONT), 13, true},
        {"fixed", GetStockFont(ANSI_FIXED_FONT), 16, false},
        {"Arabic 30", Font(30, "Arabic Transparent"), 30, true},
        {"System 0", Font(0, "System"), 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.font);
        const HFONT saved = SelectObject(context_, c.font);
        if (c.drawnFirst) TextOut(context_, 0, 0, "1", 1);
        EXPECT_NEAR(HighWord(GetTextExtent(context_, "1", 1)), c.cell, 1);
        SelectObject(context_, saved);
    }
    DeleteObject(cases[3].font);
    DeleteObject(cases[4].font);
}

TEST_F(TextTest, ArabicTextStartsAtXAndSpansItsMeasuredWidth) {
    const HFONT font = Font(-29, "Arabic Transparent");
    const HFONT saved = SelectObject(context_, font);
    SetBkMode(context_, TRANSPARENT);
    const int length = static_cast<int>(Weekday.size());
    const int width = LowWord(GetTextExtent(context_, Weekday.c_str(), length));
    ASSERT_GT(width, 40);
    TextOut(context_, 102, 4, Weekday.c_str(), length);
    const Ink ink = InkOf(context_, Width, Height);
    ASSERT_FALSE(ink.Empty());
    EXPECT_NEAR(ink.left, 102, 3);
    EXPECT_NEAR(ink.right + 1, 102 + width, 3);
    EXPECT_GE(ink.top, 4);
    SelectObject(context_, saved);
    DeleteObject(font);
}

TEST_F(TextTest, OpaqueTextPaintsItsBoxWhiteAndTransparentTextLeavesTheGround) {
    Clear(BLACK_BRUSH);
    const HFONT font = Font(-24, "System");
    const HFONT saved = SelectObject(context_, font);
    const char clock[] = "  12:30";
    const DWORD extent = GetTextExtent(context_, clock, 7);
    EXPECT_EQ(SetBkMode(context_, OPAQUE), OPAQUE);  // the default
    TextOut(context_, 20, 10, clock, 7);
    EXPECT_EQ(GetPixel(context_, 21, 11), 0xFFFFFFu);  // the leading blanks' white box
    EXPECT_EQ(GetPixel(context_, 20 + LowWord(extent) - 1, 10 + HighWord(extent) - 1), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(context_, 20 + LowWord(extent) + 1, 12), 0x000000u);

    Clear(BLACK_BRUSH);
    EXPECT_EQ(SetBkMode(context_, TRANSPARENT), OPAQUE);
    TextOut(context_, 20, 10, clock, 7);
    EXPECT_EQ(GetPixel(context_, 21, 11), 0x000000u);  // black text on black: nothing shows
    SelectObject(context_, saved);
    DeleteObject(font);
}

TEST_F(TextTest, ProverbWithDigitsAndTatweelDrawsInOneFace) {
    const HFONT font = Font(-13, "Arabic Transparent");
    const HFONT saved = SelectObject(context_, font);
    const int length = static_cast<int>(Proverb.size());
    const int width = LowWord(GetTextExtent(context_, Proverb.c_str(), length));
    TextOut(context_, 5, 30, Proverb.c_str(), length);
    const Ink ink = InkOf(context_, Width, Height);
    ASSERT_FALSE(ink.Empty());
    EXPECT_NEAR(ink.left, 5, 3);
    EXPECT_NEAR(ink.Width(), width, 4);
    SelectObject(context_, saved);
    DeleteObject(font);
}

// A font of Utf8CharSet reads UTF-8 and takes the letters its face lacks from a wider one:
// a city's name shows whole, never as '?' or as the same empty box for every missing letter.
TEST_F(TextTest, AUtf8FontShowsLettersOutsideTheCodePage) {
    const HFONT utf8 =
        CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, Utf8CharSet, 3, 2, 1, 2, "Arabic Transparent");
    const HFONT saved = SelectObject(context_, utf8);
    SetBkMode(context_, TRANSPARENT);
    const auto pixels = [&](const char8_t* utf8) {
        const auto* text = reinterpret_cast<const char*>(utf8);
        Clear(WHITE_BRUSH);
        TextOut(context_, 10, 10, text, static_cast<int>(std::strlen(text)));
        std::vector<DWORD> all;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                all.push_back(GetPixel(context_, x, y));
        return all;
    };
    // Ł and ń are in neither code page 1256 nor the Arabic face; ڤ is in the face only.
    const std::vector<DWORD> polish1 = pixels(u8"ŁŁ"), polish2 = pixels(u8"ńń");
    const std::vector<DWORD> veh = pixels(u8"ڤ"), questions = pixels(u8"??");
    EXPECT_NE(polish1, polish2);
    EXPECT_NE(polish1, questions);
    EXPECT_NE(veh, questions);
    EXPECT_FALSE(InkOf(context_, Width, Height).Empty());
    SelectObject(context_, saved);
    DeleteObject(utf8);
}

}  // namespace
}  // namespace platform
