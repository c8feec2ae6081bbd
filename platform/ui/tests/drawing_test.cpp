// Device contexts, bitmaps, block copies and fills, checked by their pixels.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/ui/ui.h"

namespace platform {
namespace {

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

constexpr DWORD White = 0xFFFFFF;  // GetPixel's 0x00BBGGRR
constexpr DWORD Black = 0x000000;

class DrawingTest : public testing::Test {
  protected:
    void SetUp() override {
        static const bool registered = [] {
            const WNDCLASS windowClass{0, PlainProc, HINSTANCE{}, HBRUSH{}, "DrawingTestClass"};
            return RegisterClass(&windowClass);
        }();
        ASSERT_TRUE(registered);
        window_ = CreateWindow("DrawingTestClass", nullptr, WS_POPUP, 0, 0, 100, 60, HWND{},
                               HINSTANCE{}, 0);
        ASSERT_TRUE(window_);
        screen_ = GetDC(window_);
        ASSERT_TRUE(screen_);
    }
    void TearDown() override {
        ReleaseDC(window_, screen_);
        DestroyWindow(window_);
    }
    void Fill(HDC context, RECT rect, int brush) {
        ASSERT_EQ(FillRect(context, &rect, GetStockBrush(brush)), 1);
    }

    HWND window_;
    HDC screen_;
};

TEST_F(DrawingTest, FillsCoverTheirRectangleAndNoMore) {
    Fill(screen_, {0, 0, 100, 60}, WHITE_BRUSH);
    Fill(screen_, {10, 20, 13, 22}, BLACK_BRUSH);  // right and bottom excluded
    EXPECT_EQ(GetPixel(screen_, 10, 20), Black);
    EXPECT_EQ(GetPixel(screen_, 12, 21), Black);
    EXPECT_EQ(GetPixel(screen_, 13, 21), White);
    EXPECT_EQ(GetPixel(screen_, 12, 22), White);
    EXPECT_EQ(GetPixel(screen_, 9, 20), White);
    EXPECT_EQ(GetPixel(screen_, 100, 0), 0xFFFFFFFFu);  // outside the surface
    const RECT empty{5, 5, 5, 9};
    EXPECT_EQ(FillRect(screen_, &empty, GetStockBrush(BLACK_BRUSH)), 1);
    EXPECT_EQ(GetPixel(screen_, 5, 5), White);
    EXPECT_EQ(FillRect(screen_, &empty, HBRUSH{}), 0);
}

TEST_F(DrawingTest, MemoryContextSelectsOneBitmapAtATime) {
    const HDC memory = CreateCompatibleDC(screen_);
    ASSERT_TRUE(memory);
    const HBITMAP card = CreateCompatibleBitmap(screen_, 30, 20);
    ASSERT_TRUE(card);
    BITMAP size{};
    EXPECT_EQ(GetObject(card, sizeof size, &size), static_cast<int>(sizeof size));
    EXPECT_EQ(size.width, 30);
    EXPECT_EQ(size.height, 20);

    EXPECT_FALSE(SelectObject(memory, HBITMAP{}));  // selecting no bitmap fails
    EXPECT_FALSE(SelectObject(screen_, card));      // a window's context has its own surface
    const HBITMAP first = SelectObject(memory, card);
    ASSERT_TRUE(first);  // the context's first bitmap comes back
    EXPECT_EQ(GetObject(first, sizeof size, &size), static_cast<int>(sizeof size));
    EXPECT_EQ(size.width, 1);

    const HDC other = CreateCompatibleDC(screen_);
    EXPECT_FALSE(SelectObject(other, card));  // already selected into `memory`
    EXPECT_FALSE(DeleteObject(card));         // and so not deleted
    EXPECT_EQ(SelectObject(memory, first), card);
    const HBITMAP otherFirst = SelectObject(other, card);  // free again once deselected
    ASSERT_TRUE(otherFirst);
    EXPECT_EQ(SelectObject(other, otherFirst), card);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteObject(card));
    EXPECT_FALSE(DeleteObject(card));
    EXPECT_EQ(GetObject(card, sizeof size, &size), 0);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_FALSE(DeleteDC(memory));
    EXPECT_FALSE(DeleteDC(screen_));  // a window's context is released, not deleted
    EXPECT_FALSE(DeleteObject(GetStockBrush(BLACK_BRUSH)));
}

// The card's first frame: copy the bitmap to the screen, draw on the screen, copy the
// screen back into the bitmap; later frames copy the bitmap alone.
TEST_F(DrawingTest, BlockCopiesGoBothWaysPixelForPixel) {
    Fill(screen_, {0, 0, 100, 60}, BLACK_BRUSH);
    const HDC memory = CreateCompatibleDC(screen_);
    const HBITMAP card = CreateCompatibleBitmap(screen_, 20, 10);
    const HBITMAP previous = SelectObject(memory, card);
    Fill(memory, {0, 0, 20, 10}, WHITE_BRUSH);

    ASSERT_TRUE(BitBlt(screen_, 30, 40, 20, 10, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(screen_, 30, 40), White);
    EXPECT_EQ(GetPixel(screen_, 49, 49), White);
    EXPECT_EQ(GetPixel(screen_, 50, 49), Black);
    EXPECT_EQ(GetPixel(screen_, 29, 40), Black);

    Fill(screen_, {35, 42, 37, 44}, BLACK_BRUSH);  // the face, drawn on the screen
    ASSERT_TRUE(BitBlt(memory, 0, 0, 20, 10, screen_, 30, 40, SRCCOPY));
    EXPECT_EQ(GetPixel(memory, 5, 2), Black);
    EXPECT_EQ(GetPixel(memory, 4, 2), White);

    // A copy within one surface reads the source before it writes.
    Fill(screen_, {0, 0, 100, 60}, BLACK_BRUSH);
    Fill(screen_, {0, 0, 1, 1}, WHITE_BRUSH);
    ASSERT_TRUE(BitBlt(screen_, 1, 0, 10, 1, screen_, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(screen_, 1, 0), White);
    EXPECT_EQ(GetPixel(screen_, 2, 0), Black);
    // So does one moved down over itself, and one moved up.
    struct Overlap {
        std::int16_t toY, fromY;
    };
    for (const Overlap move : {Overlap{1, 0}, Overlap{0, 1}}) {
        SCOPED_TRACE(move.toY);
        Fill(screen_, {0, 0, 100, 60}, BLACK_BRUSH);
        Fill(screen_, {0, move.fromY, 4, static_cast<std::int16_t>(move.fromY + 1)}, WHITE_BRUSH);
        ASSERT_TRUE(BitBlt(screen_, 0, move.toY, 4, 3, screen_, 0, move.fromY, SRCCOPY));
        EXPECT_EQ(GetPixel(screen_, 2, move.toY), White);
        EXPECT_EQ(GetPixel(screen_, 2, move.toY + 1), Black);
        EXPECT_EQ(GetPixel(screen_, 2, move.toY + 2), Black);
    }

    EXPECT_FALSE(BitBlt(screen_, 0, 0, 5, 5, memory, 0, 0, 0x00EE0086));  // only plain copies
    SelectObject(memory, previous);
    DeleteDC(memory);
    EXPECT_FALSE(BitBlt(screen_, 0, 0, 5, 5, memory, 0, 0, SRCCOPY));  // a deleted context
    DeleteObject(card);
}

TEST_F(DrawingTest, BlockCopiesClipToTheSurfacesAndReadBlackOutsideTheSource) {
    Fill(screen_, {0, 0, 100, 60}, WHITE_BRUSH);
    const HDC memory = CreateCompatibleDC(screen_);
    const HBITMAP card = CreateCompatibleBitmap(screen_, 10, 10);  // black
    const HBITMAP previous = SelectObject(memory, card);

    // Half of the card lies left of the window: its right half lands at x 0 to 4.
    ASSERT_TRUE(BitBlt(screen_, -5, 0, 10, 10, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(screen_, 4, 5), Black);
    EXPECT_EQ(GetPixel(screen_, 5, 5), White);
    // A source block partly outside the bitmap reads black there.
    Fill(memory, {0, 0, 10, 10}, WHITE_BRUSH);
    ASSERT_TRUE(BitBlt(screen_, 20, 20, 10, 10, memory, 5, 5, SRCCOPY));
    EXPECT_EQ(GetPixel(screen_, 24, 24), White);
    EXPECT_EQ(GetPixel(screen_, 25, 25), Black);
    // Far off every surface, or with extreme coordinates, nothing is drawn and nothing breaks.
    ASSERT_TRUE(BitBlt(screen_, 30000, 30000, 10, 10, memory, 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(screen_, 0, 0, 100, 60, memory, -2147483647 - 1, -2147483647 - 1, SRCCOPY));
    EXPECT_EQ(GetPixel(screen_, 50, 50), Black);  // all of it read from outside the source
    ASSERT_TRUE(BitBlt(screen_, -2147483647 - 1, 0, 2147483647, 60, memory, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(screen_, 0, 0, -5, 5, memory, 0, 0, SRCCOPY));
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(card);
}

// A block whose left part falls off the destination starts from as far into the source as
// it fell off: the source's own columns land where they belong.
TEST_F(DrawingTest, ABlockClippedAtTheLeftIsShiftedInItsSource) {
    const HDC memory = CreateCompatibleDC(screen_);
    const HBITMAP card = CreateCompatibleBitmap(screen_, 10, 10);
    const HBITMAP previous = SelectObject(memory, card);
    Fill(memory, {0, 0, 5, 10}, WHITE_BRUSH);  // columns 0 to 4 white, 5 to 9 black
    Fill(screen_, {0, 0, 100, 60}, GRAY_BRUSH);
    ASSERT_TRUE(BitBlt(screen_, -3, 0, 10, 10, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(screen_, 1, 5), White);      // source column 4
    EXPECT_EQ(GetPixel(screen_, 2, 5), Black);      // source column 5
    EXPECT_EQ(GetPixel(screen_, 7, 5), 0x808080u);  // past the block's 7 visible columns
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(card);
}

// Every stock object exists for the whole run, is of its kind, and cannot be deleted.
TEST_F(DrawingTest, StockObjectsAreTheirKindAndStay) {
    struct Case {
        int which;
        DWORD fill;  // the colour a stock brush fills with
    };
    const Case brushes[] = {{WHITE_BRUSH, White},   {LTGRAY_BRUSH, 0xC0C0C0},
                            {GRAY_BRUSH, 0x808080}, {DKGRAY_BRUSH, 0x404040},
                            {BLACK_BRUSH, Black},   {NULL_BRUSH, 0x123456}};
    for (const Case& c : brushes) {
        SCOPED_TRACE(c.which);
        Fill(screen_, {0, 0, 10, 10}, WHITE_BRUSH);
        Fill(screen_, {0, 0, 10, 10}, BLACK_BRUSH);
        const RECT rect{0, 0, 10, 10};
        ASSERT_TRUE(GetStockBrush(c.which));
        EXPECT_EQ(FillRect(screen_, &rect, GetStockBrush(c.which)), 1);
        EXPECT_EQ(GetPixel(screen_, 5, 5), c.which == NULL_BRUSH ? Black : c.fill);
        EXPECT_FALSE(DeleteObject(GetStockObject(c.which)));
        EXPECT_FALSE(GetStockFont(c.which));  // a brush is no font
    }
    for (const int font : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                           DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
        SCOPED_TRACE(font);
        const HFONT stock = GetStockFont(font);
        ASSERT_TRUE(stock);
        EXPECT_FALSE(GetStockBrush(font));
        EXPECT_FALSE(DeleteObject(stock));
        const HFONT before = SelectObject(screen_, stock);
        EXPECT_GT(LowWord(GetTextExtent(screen_, "Wj", 2)), 0);
        SelectObject(screen_, before);
    }
    EXPECT_EQ(GetStockFont(SYSTEM_FONT), SelectObject(screen_, GetStockFont(SYSTEM_FONT)));
    for (const int none : {6, 7, 8, 9, 15, 17, -1}) {
        EXPECT_FALSE(GetStockObject(none)) << none;  // pens and the palette have no object
    }
}

TEST_F(DrawingTest, BitmapsDrawnThroughAContextKeepTheirPixelsAfterwards) {
    const HBITMAP card = CreateCompatibleBitmap(screen_, 4, 4);
    HDC memory = CreateCompatibleDC(screen_);
    HBITMAP previous = SelectObject(memory, card);
    Fill(memory, {0, 0, 4, 4}, WHITE_BRUSH);
    Fill(memory, {1, 1, 2, 2}, BLACK_BRUSH);
    SelectObject(memory, previous);
    DeleteDC(memory);

    memory = CreateCompatibleDC(screen_);
    previous = SelectObject(memory, card);
    EXPECT_EQ(GetPixel(memory, 1, 1), Black);
    EXPECT_EQ(GetPixel(memory, 2, 2), White);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(card);
}

TEST_F(DrawingTest, ReleasedContextsNameNothing) {
    const HDC context = GetDC(window_);
    ASSERT_TRUE(context);
    EXPECT_EQ(ReleaseDC(window_, context), 1);
    EXPECT_EQ(ReleaseDC(window_, context), 0);
    const RECT rect{0, 0, 1, 1};
    EXPECT_EQ(FillRect(context, &rect, GetStockBrush(WHITE_BRUSH)), 0);
    EXPECT_EQ(SetBkMode(context, TRANSPARENT), 0);
}

}  // namespace
}  // namespace platform
