// The screen-saver library's entry, its saver window and the input that ends the saver.
#include "platform/scrnsave/scrnsave.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/base/profile.h"

namespace platform {

ScreenSaverState screenSaver;

namespace {

constexpr const char* SaverClassName = "WindowsScreenSaverClass";
// How far the pointer may move, across and down together, before the saver ends.
constexpr int PointerSlack = 3;

bool SameWord(const char* word, char letter) {
    if (word == nullptr) return false;
    if (*word == '/' || *word == '-') ++word;
    return (word[0] == letter || word[0] == letter - 'a' + 'A') && word[1] == 0;
}

// Whether the saver asks for the password before it ends: read afresh on every attempt, so
// that a saver started before the flag changed follows it.
bool PasswordAsked() {
    char key[22], file[13];
    LoadString(screenSaver.instance, IdsPasswordFlagKey, key, sizeof key);
    LoadString(screenSaver.instance, IdsProfileFile, file, sizeof file);
    return GetPrivateProfileInt(screenSaver.saverSection, key, 0, file) != 0;
}

std::int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The wait after the n-th wrong password in a row: a second, doubling, at most half a minute,
// so that no script can try passwords quickly. The card goes on moving meanwhile.
std::int64_t WaitAfterWrongPasswords(int wrong) {
    return std::min<std::int64_t>(30000, std::int64_t{1000} << std::min(wrong - 1, 5));
}

// Asks for the password over the saver window; true when it was right.
bool PasswordGiven(HWND window) {
    const int answer =
        DialogBox(screenSaver.instance, PasswordRequestTemplate, window, DLGGETPASSWORD);
    if (answer == PasswordRight) return true;
    if (answer == PasswordWrong) {
        ++screenSaver.wrongPasswords;
        screenSaver.nextAttemptMs =
            SteadyMs() + WaitAfterWrongPasswords(screenSaver.wrongPasswords);
        DialogBox(screenSaver.instance, WrongPasswordTemplate, window, DLGINVALIDPASSWORD);
    } else if (answer == -1) {
        // Without its dialog the saver cannot ask; it stays, and says why.
        std::fprintf(stderr, "vancal: the password dialog is missing; the saver stays on\n");
    }
    return false;
}

// An attempt to end the saver, from the user's input.
void TryToEnd(HWND window) {
    if (screenSaver.ending || SteadyMs() < screenSaver.nextAttemptMs) return;
    screenSaver.ending = true;
    if (!PasswordAsked() || PasswordGiven(window)) {
        DestroyWindow(window);
    } else {
        // The pointer moved to reach the dialog: from where it is now it takes a new move.
        GetCursorPos(&screenSaver.pointerAtStart);
    }
    screenSaver.ending = false;
}

int RunSaver(const ScreenSaverProgram& program) {
    const WNDCLASS saverClass{0,
                              program.saverProcedure,
                              screenSaver.instance,
                              GetStockBrush(BLACK_BRUSH),
                              SaverClassName,
                              nullptr,
                              LoadIcon(screenSaver.instance, 100),
                              LoadCursor(HINSTANCE{}, IDC_ARROW)};
    if (!RegisterClass(&saverClass)) {
        std::fprintf(stderr, "vancal: the saver window's class could not be registered\n");
        return EXIT_FAILURE;
    }
    GetCursorPos(&screenSaver.pointerAtStart);
    ShowCursor(false);
    // The whole desktop, above every other window; it holds the keyboard and the pointer.
    screenSaver.window =
        CreateWindowEx(WS_EX_TOPMOST, SaverClassName, program.title, WS_POPUP | WS_VISIBLE, 0, 0,
                       GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), HWND{},
                       screenSaver.instance, 0);
    if (!screenSaver.window) {
        ShowCursor(true);
        std::fprintf(stderr, "vancal: the saver window could not be made\n");
        return EXIT_FAILURE;
    }
    MSG message;
    while (GetMessage(&message, HWND{}, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    ShowCursor(true);
    return static_cast<int>(message.wParam);
}

int RunConfiguration(const ScreenSaverProgram& program, HWND owner) {
    if (program.registerDialogClasses != nullptr &&
        !program.registerDialogClasses(screenSaver.instance))
        return EXIT_FAILURE;
    const int result =
        DialogBox(screenSaver.instance, ConfigureDialogTemplate, owner, program.configureDialog);
    if (result == -1) {
        std::fprintf(stderr, "vancal: the configuration dialog is not available\n");
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace

ScreenSaverMode ModeOf(const char* word) {
    if (SameWord(word, 's')) return ScreenSaverMode::Run;
    if (SameWord(word, 'c')) return ScreenSaverMode::Configure;
    return ScreenSaverMode::ConfigureWithoutOwner;
}

HINSTANCE StartScreenSaverLibrary(const ScreenSaverProgram& program) {
    screenSaver.program = &program;
    screenSaver.instance = RegisterModule(program.resources);
    LoadString(screenSaver.instance, IdsSaverSection, screenSaver.saverSection,
               sizeof screenSaver.saverSection);
    screenSaver.helpMessage = RegisterWindowMessage(screenSaver.saverSection);
    SetDialogHelpMessage(screenSaver.helpMessage);
    return screenSaver.instance;
}

int ScreenSaverMain(int argc, char** argv, const ScreenSaverProgram& program) {
    const ScreenSaverMode mode = ModeOf(argc > 1 ? argv[1] : nullptr);
    if (!StartDesktop(argc, argv)) {
        std::fprintf(stderr, "vancal: no display could be opened\n");
        return NoDisplayStatus;
    }
    StartScreenSaverLibrary(program);
    switch (mode) {
        case ScreenSaverMode::Run:
            return RunSaver(program);
        case ScreenSaverMode::Configure:
            return RunConfiguration(program, GetActiveWindow());
        case ScreenSaverMode::ConfigureWithoutOwner:
            break;
    }
    return RunConfiguration(program, HWND{});
}

LRESULT DefScreenSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            TryToEnd(window);
            return 0;
        case WM_MOUSEMOVE: {
            POINT now;
            if (!GetCursorPos(&now)) return 0;
            const int moved = std::abs(now.x - screenSaver.pointerAtStart.x) +
                              std::abs(now.y - screenSaver.pointerAtStart.y);
            if (moved > PointerSlack) TryToEnd(window);
            return 0;
        }
        case WM_CLOSE:
            TryToEnd(window);
            return 0;
        case WM_DESTROY:
            if (window == screenSaver.window) screenSaver.window = HWND{};
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace platform
