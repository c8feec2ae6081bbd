// The two surfaces a window can be drawn on, side by side on one X screen: the same drawing
// calls leave the same pixels on a window drawn in the program and on one the server holds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <cstring>

#include "platform/ui/objects.h"
#include "platform/ui/ui.h"

namespace platform {
namespace {

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

constexpr int Width = 200, Height = 120;
constexpr int CardWidth = 64, CardHeight = 40;

void Fill(HDC context, RECT rect, int brush) {
    ASSERT_EQ(FillRect(context, &rect, GetStockBrush(brush)), 1);
}

// Whether the X server has mapped and exposed the window, so that what is drawn on it stays.
bool Exposed(HWND window) {
    const detail::WindowData* data = detail::Find(window);
    return data != nullptr && data->widget && data->widget->windowHandle() != nullptr &&
           data->widget->windowHandle()->isExposed();
}

// Every kind of drawing the calls make on a surface: a fill, a block from a bitmap with text
// over it, a block moved within the window, a block partly outside its bitmap, text alone.
void DrawOn(HWND window, HBITMAP card) {
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP previous = SelectObject(memory, card);
    Fill(screen, {0, 0, Width, Height}, GRAY_BRUSH);
    EXPECT_TRUE(BitBlt(screen, 10, 10, CardWidth, CardHeight, memory, 0, 0, SRCCOPY));
    SetBkMode(screen, TRANSPARENT);
    EXPECT_TRUE(TextOut(screen, 14, 16, "Card", 4));
    EXPECT_TRUE(BitBlt(screen, 100, 30, CardWidth, CardHeight, screen, 10, 10, SRCCOPY));
    EXPECT_TRUE(BitBlt(screen, 20, 60, CardWidth, CardHeight, screen, 30, 40, SRCCOPY));
    EXPECT_TRUE(BitBlt(screen, 150, 80, CardWidth, CardHeight, memory, 20, 10, SRCCOPY));
    Fill(screen, {5, 100, 60, 110}, WHITE_BRUSH);
    SetBkMode(screen, OPAQUE);
    EXPECT_TRUE(TextOut(screen, 90, 2, "Opaque", 6));
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(window, screen);
}

// What the window shows, read back with a context of its own.
QImage ReadBack(HWND window) {
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP copy = CreateCompatibleBitmap(screen, Width, Height);
    const HBITMAP previous = SelectObject(memory, copy);
    EXPECT_TRUE(BitBlt(memory, 0, 0, Width, Height, screen, 0, 0, SRCCOPY));
    QImage image = detail::Find(copy)->image;
    SelectObject(memory, previous);
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return image;
}

TEST(DrawingSurfaces, TheSameCallsDrawTheSamePixelsInTheProgramAndOnTheServer) {
    const WNDCLASS windowClass{0, PlainProc, HINSTANCE{}, GetStockBrush(BLACK_BRUSH),
                               "SurfacesTestClass"};
    ASSERT_TRUE(RegisterClass(&windowClass));
    const HWND onServer = CreateWindow("SurfacesTestClass", nullptr, WS_POPUP | WS_VISIBLE, 0, 0,
                                       Width, Height, HWND{}, HINSTANCE{}, 0);
    const HWND inProgram = CreateWindow("SurfacesTestClass", nullptr, WS_POPUP | WS_VISIBLE,
                                        Width + 20, 0, Width, Height, HWND{}, HINSTANCE{}, 0);
    ASSERT_TRUE(onServer && inProgram);
    // A child window is painted by Qt into its parent, which moves the parent onto an image.
    const HWND child =
        CreateWindow("SurfacesTestClass", nullptr, WS_CHILD, 0, 0, 1, 1, inProgram, HINSTANCE{}, 0);
    ASSERT_TRUE(child);
    DestroyWindow(child);
    ASSERT_EQ(detail::Find(onServer)->surface->Pixels(), nullptr) << "not on the X server";
    ASSERT_NE(detail::Find(inProgram)->surface->Pixels(), nullptr);

    QElapsedTimer waited;
    waited.start();
    while (!(Exposed(onServer) && Exposed(inProgram)) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(Exposed(onServer) && Exposed(inProgram)) << "the windows never showed";

    // A card of its own colours and text, as the saver's is.
    const HDC screen = GetDC(onServer);
    const HBITMAP card = CreateCompatibleBitmap(screen, CardWidth, CardHeight);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP previous = SelectObject(memory, card);
    Fill(memory, {0, 0, CardWidth, CardHeight}, WHITE_BRUSH);
    Fill(memory, {0, 30, CardWidth, CardHeight}, DKGRAY_BRUSH);
    EXPECT_TRUE(TextOut(memory, 4, 22, "1446", 4));
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(onServer, screen);

    DrawOn(onServer, card);
    DrawOn(inProgram, card);
    const QImage fromServer = ReadBack(onServer), fromProgram = ReadBack(inProgram);
    ASSERT_EQ(fromServer.size(), fromProgram.size());
    for (int y = 0; y < Height; ++y) {
        if (std::memcmp(fromServer.constScanLine(y), fromProgram.constScanLine(y),
                        std::size_t{Width} * 4) == 0)
            continue;
        for (int x = 0; x < Width; ++x) {
            ASSERT_EQ(fromServer.pixel(x, y), fromProgram.pixel(x, y)) << "at " << x << "," << y;
        }
    }
    // The drawing reached both: the card's white shows where it was copied.
    EXPECT_EQ(fromServer.pixel(12, 12), qRgb(255, 255, 255));
    EXPECT_EQ(fromServer.pixel(2, 2), qRgb(0x80, 0x80, 0x80));
    DeleteObject(card);
    DestroyWindow(onServer);
    DestroyWindow(inProgram);
}

}  // namespace
}  // namespace platform
