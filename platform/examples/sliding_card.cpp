// A living example of the desktop layer: a window whose timer slides a bitmap with an
// Arabic text across it, and a modal dialog from a template that the card keeps sliding
// under, written as the programs write their window and dialog procedures.
//
//   sliding-card-example [seconds] [dialog] [saver [ask]]
//     seconds  ends the program after that many seconds (0 or none: when it is closed)
//     dialog   opens the dialog at once
//     saver    runs as a screen saver does: a top-most window over the whole desktop, with
//              the pointer hidden, that ends on a key, a button or a move of the pointer
//     ask      the saver's first such input opens the dialog instead, as a saver that asks
//              for a password does
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/cp1256.h"
#include "platform/ui/ui.h"

namespace {

using namespace platform;

constexpr UINT TickTimer = 1;
constexpr int NoDisplayStatus = 3;  // apart from 1, a window that could not be made
constexpr UINT QuitTimer = 2;
constexpr UINT OpenDialogCommand = 100;
constexpr Cp1256Text Greeting{u8"تقويم الفانتوق"};

// The program's resources: a menu bar of one command, and one dialog.
constexpr Cp1256Text DialogCommand{u8"&حوار"};
const MenuItem MenuItems[] = {{OpenDialogCommand, DialogCommand.c_str()}};
const MenuResource Menus[] = {{"EXAMPLE", MenuItems, 1}};

constexpr Cp1256Text Caption{u8"تحويل التاريخ"};
constexpr Cp1256Text MonthLabel{u8"الشهر :"};
constexpr Cp1256Text Remember{u8"تذكر الشهر"};
constexpr Cp1256Text Ok{u8"موافق"};
constexpr Cp1256Text Cancel{u8"الغاء الأمر"};
constexpr Cp1256Text<20> Months[] = {{u8"يناير"}, {u8"فبراير"}, {u8"مارس"}};
constexpr Cp1256Text Chosen{u8"اخترت"};
// clang-format off
const DialogControl Controls[] = {
    {10, ControlClass::Static, MonthLabel.c_str(), 120, 10, 30, 8, 0x50028002},
    {11, ControlClass::ComboBox, "", 60, 9, 55, 45, 0x50218042},
    {12, ControlClass::Button, Remember.c_str(), 60, 26, 70, 10, 0x50016003},
    {IDOK, ControlClass::Button, Ok.c_str(), 95, 44, 50, 14, 0x50012001},
    {IDCANCEL, ControlClass::Button, Cancel.c_str(), 20, 44, 50, 14, 0x50010000},
};
// clang-format on
const DialogTemplate Dialog{Caption.c_str(), 10, "Arabic Transparent", 20, 20, 160, 64, 0x90C8C0C0,
                            Controls,        5};
const DialogResource Dialogs[] = {{"EXAMPLEDIALOG", &Dialog}};
const ResourceTable Resources{nullptr, 0, nullptr, 0, Dialogs, 1, Menus, 1};

// Everything the program keeps between messages.
struct ExampleState {
    HINSTANCE instance;
    HBITMAP card;
    HWND dialog;  // while it is open
    int x = 0;
    int step = 2;
    int secondsLeft = 0;  // until the program ends by itself; 0: never
    bool saver = false;
    bool ask = false;        // the saver's next input opens the dialog rather than ending it
    POINT pointerAtStart{};  // where a saver first saw the pointer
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

std::int16_t EXAMPLEDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            exampleState.dialog = dialog;
            for (const auto& month : Months) {
                SendDlgItemMessage(dialog, 11, CB_ADDSTRING, 0, month.c_str());
            }
            SendDlgItemMessage(dialog, 11, CB_SETCURSEL, 0, 0);
            return 1;  // the focus goes to the first tab stop, the month field
        case WM_COMMAND:
            if (wParam == IDOK) {
                char month[25];
                GetDlgItemText(dialog, 11, month, sizeof month);
                std::string text = Chosen.c_str();
                text += ' ';
                text += month;
                MessageBox(dialog, text.c_str(), Caption.c_str(), MB_OK | MB_RTLREADING);
                EndDialog(dialog, 1);
            } else if (wParam == IDCANCEL) {
                EndDialog(dialog, 0);  // Esc and the frame's close button land here too
            }
            return 1;
        default:
            return 0;
    }
}

void OpenDialog(HWND owner) {
    DialogBox(exampleState.instance, "ExampleDialog", owner, EXAMPLEDIALOGPROC);
    exampleState.dialog = HWND{};
}

// Input that ends a saver: a saver that asks opens its dialog first, and from then on
// measures the pointer's moves from where the dialog left it.
void EndSaver(HWND window) {
    if (!exampleState.ask) {
        DestroyWindow(window);
        return;
    }
    exampleState.ask = false;
    OpenDialog(window);
    GetCursorPos(&exampleState.pointerAtStart);
}

LRESULT EXAMPLEPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            const HDC screen = GetDC(window);
            exampleState.card = MakeCard(screen);
            ReleaseDC(window, screen);
            SetTimer(window, TickTimer, 20, nullptr);
            exampleState.secondsLeft = static_cast<int>(lParam);
            if (lParam > 0) SetTimer(window, QuitTimer, 1000, nullptr);
            return 0;
        }
        case WM_TIMER:
            if (wParam == QuitTimer) {
                if (--exampleState.secondsLeft > 0) return 0;
                if (exampleState.dialog) EndDialog(exampleState.dialog, 0);
                DestroyWindow(window);
            } else {
                Tick(window);
            }
            return 0;
        case WM_COMMAND:
            if (wParam == OpenDialogCommand) OpenDialog(window);
            return 0;
        case WM_KEYDOWN:
            if (exampleState.saver) {
                EndSaver(window);
            } else if (wParam == VK_ESCAPE) {
                DestroyWindow(window);
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (exampleState.saver) EndSaver(window);
            return 0;
        case WM_MOUSEMOVE: {
            // A saver ignores a nudge of the pointer; it ends when the pointer has moved
            // more than 3 pixels, across and down together.
            const int moved =
                std::abs(static_cast<std::int16_t>(LowWord(static_cast<DWORD>(lParam))) -
                         exampleState.pointerAtStart.x) +
                std::abs(static_cast<std::int16_t>(HighWord(static_cast<DWORD>(lParam))) -
                         exampleState.pointerAtStart.y);
            if (exampleState.saver && moved > 3) EndSaver(window);
            return 0;
        }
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
    int seconds = 0;
    bool openDialog = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "dialog") == 0) {
            openDialog = true;
        } else if (std::strcmp(argv[i], "saver") == 0) {
            exampleState.saver = true;
        } else if (std::strcmp(argv[i], "ask") == 0) {
            exampleState.ask = true;
        } else {
            seconds = std::atoi(argv[i]);
        }
    }
    if (!StartDesktop(argc, argv)) {
        std::fprintf(stderr, "sliding-card-example: no display could be opened\n");
        return NoDisplayStatus;
    }
    exampleState.instance = RegisterModule(&Resources);
    const WNDCLASS windowClass{0,
                               EXAMPLEPROC,
                               exampleState.instance,
                               GetStockBrush(BLACK_BRUSH),
                               "SlidingCardExample",
                               exampleState.saver ? nullptr : "Example"};
    RegisterClass(&windowClass);
    HWND window;
    if (exampleState.saver) {
        // The whole desktop; the window's client pixels are then the desktop's pixels.
        GetCursorPos(&exampleState.pointerAtStart);
        ShowCursor(false);
        window = CreateWindowEx(WS_EX_TOPMOST, "SlidingCardExample", "Sliding card",
                                WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                GetSystemMetrics(SM_CYSCREEN), HWND{}, HINSTANCE{}, seconds);
    } else {
        window =
            CreateWindow("SlidingCardExample", "Sliding card", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                         40, 480, 140, HWND{}, HINSTANCE{}, seconds);
    }
    if (!window) return 1;
    UpdateWindow(window);
    if (openDialog) PostMessage(window, WM_COMMAND, OpenDialogCommand, 0);
    MSG message;
    while (GetMessage(&message, HWND{}, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}
