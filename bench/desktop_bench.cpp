// Benchmarks of the desktop layer on Qt's off-screen platform: what one tick of a sliding
// card costs a screen saver, and what drawing one line of Arabic text costs.
//
// The tick is the saver's whole round: take the window's context and a memory context,
// copy a 264 by 302 card to its new place, black out the one-pixel strip it left, release
// both contexts, and let Qt paint the changed part of the window. One iteration is one tick.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

#include "platform/base/cp1256.h"
#include "platform/ui/ui.h"

namespace {

using namespace platform;

constexpr int CardWidth = 264;
constexpr int CardHeight = 302;
constexpr Cp1256Text Weekday{u8"الأربعـــــاء"};

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// A shown 1024 by 768 window of the black class, made once.
HWND BenchWindow() {
    static const HWND window = [] {
        const WNDCLASS windowClass{0, PlainProc, HINSTANCE{}, GetStockBrush(BLACK_BRUSH),
                                   "DesktopBench"};
        RegisterClass(&windowClass);
        const HWND made = CreateWindow("DesktopBench", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 1024,
                                       768, HWND{}, HINSTANCE{}, 0);
        UpdateWindow(made);
        return made;
    }();
    return window;
}

void BM_SlidingCardTick(benchmark::State& state) {
    const HWND window = BenchWindow();
    HDC screen = GetDC(window);
    const HBITMAP card = CreateCompatibleBitmap(screen, CardWidth, CardHeight);
    ReleaseDC(window, screen);
    std::int16_t x = 0;
    for (auto _ : state) {
        const std::int16_t oldX = x;
        x = static_cast<std::int16_t>(x == 1024 - CardWidth - 1 ? 0 : x + 1);
        screen = GetDC(window);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP previous = SelectObject(memory, card);
        BitBlt(screen, x, 70, CardWidth, CardHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        // The strip the card left; where it wrapped round to the left edge, all of the old card.
        const RECT strip =
            x > oldX ? RECT{oldX, 70, x, 70 + CardHeight}
                     : RECT{oldX, 70, static_cast<std::int16_t>(oldX + CardWidth), 70 + CardHeight};
        FillRect(screen, &strip, GetStockBrush(BLACK_BRUSH));
        DeleteDC(memory);
        ReleaseDC(window, screen);
        QCoreApplication::processEvents();  // the paint that shows the tick
    }
    DeleteObject(card);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SlidingCardTick);

void BM_ArabicTextOut(benchmark::State& state) {
    const HWND window = BenchWindow();
    const HDC screen = GetDC(window);
    const HFONT font =
        CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, 178, 3, 2, 1, 2, "Arabic Transparent");
    const HFONT saved = SelectObject(screen, font);
    SetBkMode(screen, TRANSPARENT);
    const int length = static_cast<int>(Weekday.size());
    for (auto _ : state) {
        const DWORD extent = GetTextExtent(screen, Weekday.c_str(), length);
        TextOut(screen, 400 - LowWord(extent), 100, Weekday.c_str(), length);
    }
    SelectObject(screen, saved);
    DeleteObject(font);
    ReleaseDC(window, screen);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArabicTextOut);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (!StartDesktop(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
