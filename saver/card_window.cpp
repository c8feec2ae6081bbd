// The card in a window of its own: the saver's card and face, redrawn at each new minute, a
// new face on a new day; T keeps it on top, Esc or the frame's close button ends it.
#include "saver/card_window.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/cp1256.h"
#include "platform/base/profile.h"
#include "platform/base/strings.h"
#include "platform/scrnsave/scrnsave.h"
#include "resources/saver/dialogs.h"
#include "saver/program.h"
#include "saver/state.h"

namespace vancal {

using namespace platform;

namespace {

constexpr const char* ClassName = "VanCalCardWindow";
constexpr Cp1256Text KeepOnTopLetter{u8"ت"};
// The timer wakes this long after the minute turns, so that the clock has turned with it.
constexpr int AfterTheMinuteMs = 50;

CardWindowState& State() {
    return saver.cardWindow;
}

// Milliseconds until just after the next minute of the clock. Every zone's offset is whole
// minutes, so the minutes of the system clock turn with the local ones.
UINT UntilTheNextMinute() {
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<UINT>(60000 - now % 60000 + AfterTheMinuteMs);  // (50, 60050]
}

BITMAP CardSize() {
    BITMAP size{};
    GetObject(saver.window.card, sizeof size, &size);
    return size;
}

// Brings the card bitmap up to date: a whole face on the first call and on a new day (on
// fresh artwork), else the clock when its text has changed.
void UpdateCard() {
    CardWindowState& state = State();
    if (state.faceDrawn && saver.window.today != state.faceDay) {
        LoadCard();
        state.faceDrawn = false;
    }
    const int width = CardSize().width;
    const HDC memory = CreateCompatibleDC(HDC{});
    const HBITMAP previous = SelectObject(memory, saver.window.card);
    if (previous) {
        if (!state.faceDrawn) {
            DrawFace(memory, 0, 0, width);
            state.faceDrawn = true;
            state.faceDay = saver.window.today;
        } else {
            const ClockText before = saver.window.clock;
            RebuildClock();
            if (std::strcmp(before.text, saver.window.clock.text) != 0) RedrawClock(memory, width);
        }
        SelectObject(memory, previous);
    }
    DeleteDC(memory);
}

// Copies the card to the client area, which is the card's size.
void ShowCard(HWND window) {
    const BITMAP size = CardSize();
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    if (SelectObject(memory, saver.window.card)) {
        BitBlt(screen, 0, 0, size.width, size.height, memory, 0, 0, SRCCOPY);
    }
    DeleteDC(memory);
    ReleaseDC(window, screen);
}

void KeepOnTop(HWND window, bool onTop) {
    State().onTop = onTop;
    SetWindowPos(window, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void SwitchKeepOnTop(HWND window) {
    KeepOnTop(window, !State().onTop);
    if (!WriteSetting(screenSaver.saverSection, KeepOnTopKey, State().onTop ? 1 : 0)) {
        std::fprintf(stderr, "vancal: the choice to keep the card on top could not be stored\n");
    }
}

LRESULT OnCreate(HWND window) {
    ReadSaverSettings();
    RefreshToday();
    State().onTop = GetPrivateProfileInt(screenSaver.saverSection, KeepOnTopKey, 0,
                                         saver.store.strings.profileFile) != 0;
    UpdateCard();
    ShowCard(window);
    SetTimer(window, MinuteTimer, UntilTheNextMinute(), nullptr);
    return 0;
}

void OnMinute(HWND window) {
    RefreshToday();
    UpdateCard();
    ShowCard(window);
    // Worked out afresh each time, so that a clock set or a machine woken is followed.
    SetTimer(window, MinuteTimer, UntilTheNextMinute(), nullptr);
}

void OnDestroy(HWND window) {
    KillTimer(window, MinuteTimer);
    if (saver.window.card) {
        DeleteObject(saver.window.card);
        saver.window.card = HBITMAP{};
    }
    State().window = HWND{};
    PostQuitMessage(0);
}

// A later `vancal --window`: this window comes forward instead.
void BringForward() {
    const HWND window = State().window;
    if (!window) return;
    ShowWindow(window, SW_RESTORE);
    SetWindowPos(window, State().onTop ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
}

int Fail(const char* why) {
    std::fprintf(stderr, "vancal: %s\n", why);
    return EXIT_FAILURE;
}

}  // namespace

LRESULT CardWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return OnCreate(window);
        case WM_TIMER:
            if (wParam == MinuteTimer) OnMinute(window);
            return 0;
        case WM_PAINT:
            ShowCard(window);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) DestroyWindow(window);
            return 0;
        case WM_CHAR:
            if (wParam == 't' || wParam == 'T' ||
                wParam == static_cast<unsigned char>(KeepOnTopLetter.c_str()[0])) {
                PostMessage(window, WM_COMMAND, KeepOnTopCommand, 0);
            }
            return 0;
        case WM_COMMAND:
            if (wParam == KeepOnTopCommand) SwitchKeepOnTop(window);
            return 0;
        case WM_DESTROY:
            OnDestroy(window);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

int RunCardWindow(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "vancal: %s is not an option of --window\n",
                     QuotedArgument(argv[2]).c_str());
        return 2;
    }
    if (!StartDesktop(argc, argv, DesktopNeeds::PlainWindows)) {
        std::fprintf(stderr, "vancal: %s\n", DesktopProblemText().c_str());
        return WhyDesktopDidNotStart() == DesktopProblem::NoDisplay ? NoDisplayStatus
                                                                    : EXIT_FAILURE;
    }
    const HINSTANCE instance = StartScreenSaverLibrary(Program);
    // Heard from the start, so that a signal sent as soon as the card shows ends it as well.
    QuitOnEndingSignals();
    const InstanceClaimResult claim = ClaimSingleInstance("card", BringForward);
    switch (claim.claim) {
        case InstanceClaim::Held:
            break;
        case InstanceClaim::TheHolderWasTold:
            return EXIT_SUCCESS;
        case InstanceClaim::HolderSilent:
            std::fprintf(stderr, "vancal: the first card does not answer: %s\n", claim.why.c_str());
            return NoAnswerStatus;
        case InstanceClaim::Failed:
            // The card still shows; only a second one cannot be told from it.
            std::fprintf(stderr, "vancal: a second card will not find this one: %s\n",
                         claim.why.c_str());
            break;
    }
    // No background brush: the card covers the whole client area.
    const WNDCLASS cardClass{0,
                             CardWindowProc,
                             instance,
                             HBRUSH{},
                             ClassName,
                             nullptr,
                             LoadIcon(instance, 100),
                             LoadCursor(HINSTANCE{}, IDC_ARROW)};
    if (!RegisterClass(&cardClass)) return Fail("the card window's class could not be registered");
    LoadCard();
    if (!saver.window.card) return Fail("the card's artwork could not be loaded");
    // The client area is the card's size; the desktop places the window.
    const BITMAP size = CardSize();
    const HWND window = CreateWindow(
        ClassName, SaverTitle.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
        CW_USEDEFAULT, 0, size.width, size.height, HWND{}, instance, 0);
    if (!window) return Fail("the card could not be drawn");
    State().window = window;
    if (State().onTop) KeepOnTop(window, true);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG message;
    while (GetMessage(&message, HWND{}, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    if (State().window) DestroyWindow(State().window);
    return static_cast<int>(message.wParam);
}

}  // namespace vancal
