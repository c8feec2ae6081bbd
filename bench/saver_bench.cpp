// Benchmarks of the screen saver on Qt's off-screen platform: one tick of the sliding card
// as the saver window runs it (its message, today's facts and prayer times, the copy of the
// card and the black strip, and Qt painting what changed), and drawing the whole face.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>

#include "platform/scrnsave/scrnsave.h"
#include "saver/card_motion.h"
#include "saver/face.h"
#include "saver/program.h"
#include "saver/saver.h"

namespace {

using namespace platform;

// A shown saver window of 1280 by 800, made once, with its own timer stopped.
HWND SaverWindow() {
    static const HWND window = [] {
        const HINSTANCE instance = StartScreenSaverLibrary(vancal::Program);
        RegisterScreenSaverClass(vancal::Program);
        const HWND made = CreateWindow(ScreenSaverClassName, nullptr, WS_POPUP | WS_VISIBLE, 0, 0,
                                       1280, 800, HWND{}, instance, 0);
        KillTimer(made, vancal::AnimationTimer);
        UpdateWindow(made);
        SendMessage(made, WM_TIMER, vancal::AnimationTimer, 0);  // the first tick, the face
        return made;
    }();
    return window;
}

void BM_SaverTick(benchmark::State& state) {
    const HWND window = SaverWindow();
    for (auto _ : state) {
        SendMessage(window, WM_TIMER, vancal::AnimationTimer, 0);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SaverTick);

void BM_DrawFace(benchmark::State& state) {
    const HWND window = SaverWindow();
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP card = CreateCompatibleBitmap(screen, 264, 302);
    const HBITMAP previous = SelectObject(memory, card);
    for (auto _ : state) {
        vancal::DrawFace(memory, 0, 0, 264);
    }
    SelectObject(memory, previous);
    DeleteObject(card);
    DeleteDC(memory);
    ReleaseDC(window, screen);
}
BENCHMARK(BM_DrawFace);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The settings of the run that is measured, not of the machine's user.
    setenv("VANCAL_CONFIG_DIR", "/nonexistent-vancal-bench", 1);
    if (!StartDesktop(argc, argv)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
