// A living example of the desktop layer: a window whose timer slides a bitmap with an
// Arabic text across it, written as the programs write their window procedures.
//
//   sliding-card-example [seconds]   runs for that many seconds (default: until closed)
#include <cstdlib>
#include <cstring>

#include "platform/base/cp1256.h"
#include "platform/ui/ui.h"

namespace {

using namespace platform;

constexpr UINT TickTimer = 1;
constexpr UINT QuitTimer = 2;
constexpr Cp1256Text Greeting{u8"تقويم الفانتوق"};

// Everything the window keeps between messages.
struct ExampleState {
    HBITMAP card;
    int x = 0;
    int step = 2;
};
ExampleState exampleState;

// The card: a white bitmap with a black frame and the greeting, drawn once.
HBITMAP MakeCard(HDC screen) {
    const HBITMAP card = CreateCompatibleBitmap(screen, 200, 60);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP previous = SelectObject(memory, card);
    const RECT outer{0, 0, 200, 60}, inner{3, 3, 197, 57};
    FillRect(memory, &outer, GetStockBrush(BLACK_BRUSH));
    FillRect(memory, &inner, GetStockBrush(WHITE_BRUSH));
    const HFONT font =
        CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, 178, 3, 2, 1, 2, "Arabic Transparent");
    const HFONT savedFont = SelectObject(memory, font);
    SetBkMode(memory, TRANSPARENT);
    const int length = static_cast<int>(Greeting.size());
    const int width = LowWord(GetTextExtent(memory, Greeting.c_str(), length));
    TextOut(memory, (200 - width) / 2, 14, Greeting.c_str(), length);
    SelectObject(memory, savedFont);
    DeleteObject(font);
    SelectObject(memory, previous);
    DeleteDC(memory);
    return card;
}

void Tick(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    BITMAP size{};
    GetObject(exampleState.card, sizeof size, &size);
    if (exampleState.x + size.width + exampleState.step > client.right ||
        exampleState.x + exampleState.step < 0) {
        exampleState.step = -exampleState.step;
    }
    const int oldX = exampleState.x;
    exampleState.x += exampleState.step;

    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP previous = SelectObject(memory, exampleState.card);
    if (previous) {
        BitBlt(screen, exampleState.x, 40, size.width, size.height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
    }
    // Black out the strip the card has left.
    const RECT left =
        exampleState.step > 0
            ? RECT{static_cast<std::int16_t>(oldX), 40, static_cast<std::int16_t>(exampleState.x),
                   static_cast<std::int16_t>(40 + size.height)}
            : RECT{static_cast<std::int16_t>(exampleState.x + size.width), 40,
                   static_cast<std::int16_t>(oldX + size.width),
                   static_cast<std::int16_t>(40 + size.height)};
    FillRect(screen, &left, GetStockBrush(BLACK_BRUSH));
    DeleteDC(memory);
    ReleaseDC(window, screen);
}

LRESULT EXAMPLEPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            const HDC screen = GetDC(window);
            exampleState.card = MakeCard(screen);
            ReleaseDC(window, screen);
            SetTimer(window, TickTimer, 20, nullptr);
            if (lParam > 0) SetTimer(window, QuitTimer, static_cast<UINT>(lParam * 1000), nullptr);
            return 0;
        }
        case WM_TIMER:
            if (wParam == QuitTimer) {
                DestroyWindow(window);
            } else {
                Tick(window);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            KillTimer(window, TickTimer);
            KillTimer(window, QuitTimer);
            DeleteObject(exampleState.card);
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 0;
    if (!StartDesktop(argc, argv)) return 1;
    const WNDCLASS windowClass{0, EXAMPLEPROC, HINSTANCE{}, GetStockBrush(BLACK_BRUSH),
                               "SlidingCardExample"};
    RegisterClass(&windowClass);
    const HWND window =
        CreateWindow("SlidingCardExample", "Sliding card", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                     480, 140, HWND{}, HINSTANCE{}, seconds);
    if (!window) return 1;
    UpdateWindow(window);
    MSG message;
    while (GetMessage(&message, HWND{}, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}
