// The screen-saver library's entry, its saver window and the input that ends the saver.
#include "platform/scrnsave/scrnsave.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/cp1256.h"
#include "platform/base/profile.h"
#include "platform/scrnsave/password_check.h"
#include "platform/scrnsave/password_store.h"
#include "platform/ui/wayland_cover.h"

namespace platform {

ScreenSaverState screenSaver;

namespace {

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
    // A file that cannot be read keeps the saver as it started: a protected saver does not
    // open up because its settings went missing.
    return GetPrivateProfileInt(screenSaver.saverSection, key, screenSaver.protectedAtStart ? 1 : 0,
                                file) != 0;
}

// The hash the saver checks passwords against: read when the saver starts, or when it is
// first asked for if none could be used then, and kept for the run, so that a settings file
// that becomes unreadable or loses its password does not open the saver.
detail::StoredPassword KeepStoredPassword() {
    if (screenSaver.passwordHash[0] != 0) return detail::StoredPassword::Usable;
    return detail::ReadStoredPassword(screenSaver.passwordHash);
}

// Says on the error output what stands in the way of checking a password, and how to mend
// it; `outcome` is what the saver does about it.
void SayWhyNoPassword(detail::StoredPassword stored, const char* outcome) {
    const char* why =
        "no password is stored; set one with 'vancal /c', or switch protection off there";
    if (stored == detail::StoredPassword::Unreadable) {
        why =
            "the file cannot be read; make it readable, or remove it and set a password with "
            "'vancal /c'";
    } else if (stored == detail::StoredPassword::NotAHash) {
        why =
            "the Password of [ScreenSaver] is no Argon2id hash; remove that line, then set a "
            "password with 'vancal /c'";
    } else if (stored == detail::StoredPassword::CostOutOfBounds) {
        why =
            "the Password of [ScreenSaver] is a hash whose memory or passes are not those "
            "'vancal /c' writes (up to four times them), which could take hours to check; remove "
            "that line, then set a password with 'vancal /c'";
    } else if (stored == detail::StoredPassword::OfNothing) {
        why =
            "the Password of [ScreenSaver] is the empty password, which counts as none; set one "
            "with 'vancal /c', or switch protection off there";
    }
    char file[13];
    LoadString(screenSaver.instance, IdsProfileFile, file, sizeof file);
    const std::string path = (ProfileDirectory() / file).string();
    std::fprintf(stderr, "vancal: the saver is password protected and %s: in %s, %s\n", outcome,
                 path.c_str(), why);
}

// Whether the saver may start: one that is protected only with a password it can check,
// which it keeps for the run. A settings file that cannot be read may hold the protection,
// so it counts as protected. Says on the error output why not.
bool ReadyToCheckPasswords() {
    char file[13];
    LoadString(screenSaver.instance, IdsProfileFile, file, sizeof file);
    const bool readable = ProfileFileReadable(file);
    screenSaver.protectedAtStart = !readable || PasswordAsked();
    const detail::StoredPassword stored = KeepStoredPassword();
    if (!screenSaver.protectedAtStart || stored == detail::StoredPassword::Usable) return true;
    SayWhyNoPassword(stored, "does not start");
    return false;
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

// Whether attempts to end the saver wait, after a wrong password.
bool AttemptsHeldOff() {
    return SteadyMs() < screenSaver.nextAttemptMs;
}

// Whether a password that is asked for can be checked. Protection switched on while the
// saver runs, with no password it can check, keeps the saver on and says so once.
bool PasswordCanBeChecked() {
    const detail::StoredPassword stored = KeepStoredPassword();
    if (stored == detail::StoredPassword::Usable) return true;
    if (!screenSaver.unusablePasswordSaid) SayWhyNoPassword(stored, "stays on");
    screenSaver.unusablePasswordSaid = true;
    return false;
}

// An attempt to end the saver, from the user's input.
void TryToEnd(HWND window) {
    if (screenSaver.ending || AttemptsHeldOff()) return;
    screenSaver.ending = true;
    if (!PasswordAsked() || (PasswordCanBeChecked() && PasswordGiven(window))) {
        DestroyWindow(window);
    } else {
        // The pointer moved to reach the dialog: from where it is now it takes a new move.
        GetCursorPos(&screenSaver.pointerAtStart);
    }
    screenSaver.ending = false;
}

// Where the saver window shows, chosen once as the saver starts: a full-screen window on X,
// or the covering of a Wayland compositor's outputs through its layer shell.
struct SaverScreen {
    bool (*inputCanBeHeld)();
    HWND (*makeWindow)(const ScreenSaverProgram& program);
    bool (*holdsInput)(HWND window);
    void (*release)();
};

// The whole desktop, above every other window; it holds the keyboard and the pointer.
HWND MakeFullScreenWindow(const ScreenSaverProgram& program) {
    return CreateWindowEx(WS_EX_TOPMOST, ScreenSaverClassName, program.title, WS_POPUP | WS_VISIBLE,
                          0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                          HWND{}, screenSaver.instance, 0);
}

constexpr SaverScreen XScreen{InputCanBeHeld, MakeFullScreenWindow, HoldsInput, [] {}};

bool CoverCanHoldInput() {
    return HoldOffered(OfferOfWaylandCompositor()) != WaylandHold::Nothing;
}

// Made a pixel small, and sized to the first output once it covers the outputs; a protected
// saver locks the session, or inhibits the input, first.
HWND MakeCoveringWindow(const ScreenSaverProgram& program) {
    const HWND window = CreateWindow(ScreenSaverClassName, program.title, WS_POPUP, 0, 0, 1, 1,
                                     HWND{}, screenSaver.instance, 0);
    if (!window) return window;
    const WaylandHold hold = screenSaver.protectedAtStart ? HoldOffered(OfferOfWaylandCompositor())
                                                          : WaylandHold::Nothing;
    // The pointer's place is known only once it is over the saver.
    if (CoverOutputsWith(window, hold, [] { GetCursorPos(&screenSaver.pointerAtStart); }))
        return window;
    DestroyWindow(window);
    return HWND{};
}

constexpr SaverScreen CoveredOutputs{CoverCanHoldInput, MakeCoveringWindow,
                                     [](HWND) { return CoverHoldsInput(); }, Uncover};

const SaverScreen* saverScreen = &XScreen;

// How long a protected saver may go without holding the keyboard and the pointer before it
// says so: the first grab waits for the window to show, and another program may hold them
// for a moment.
constexpr std::int64_t GrabGraceMs = 2000;

constexpr Cp1256Text NotHeld{
    u8"تنبيه: شاشة التوقف لا تحجز لوحة المفاتيح والفأرة، فلا تحميها كلمة المرور الآن"};

// A protected saver that does not hold the input says so on the screen, above the card, and
// once on the error output; when it holds it again the line goes.
void SayWhetherInputIsHeld(HWND window) {
    if (!screenSaver.protectedAtStart || SteadyMs() - screenSaver.startedMs < GrabGraceMs) return;
    const bool held = saverScreen->holdsInput(window);
    if (held == !screenSaver.warningShown) return;
    const HDC screen = GetDC(window);
    const RECT line{0, 0, static_cast<std::int16_t>(GetSystemMetrics(SM_CXSCREEN)), 60};
    FillRect(screen, &line, GetStockBrush(BLACK_BRUSH));
    if (!held) {
        const HFONT font =
            CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 178, 3, 2, 1, 2, "Arabic Transparent");
        const HFONT saved = SelectObject(screen, font);
        TextOut(screen, 10, 20, NotHeld.c_str(), static_cast<int>(NotHeld.size()));
        SelectObject(screen, saved);
        DeleteObject(font);
        std::fprintf(stderr,
                     "vancal: the saver cannot hold the keyboard and the pointer; its password "
                     "does not protect it now\n");
    }
    ReleaseDC(window, screen);
    screenSaver.warningShown = !held;
}

int RunSaver(const ScreenSaverProgram& program, const SaverScreen& screen) {
    saverScreen = &screen;
    if (!RegisterScreenSaverClass(program)) {
        std::fprintf(stderr, "vancal: the saver window's class could not be registered\n");
        return EXIT_FAILURE;
    }
    if (!ReadyToCheckPasswords()) return EXIT_FAILURE;
    if (screenSaver.protectedAtStart && !screen.inputCanBeHeld()) {
        // A password that anything could get around would only pretend to protect.
        std::fprintf(stderr,
                     "vancal: the saver is password protected, and this desktop does not let it "
                     "hold the keyboard and the pointer; it does not start\n");
        return EXIT_FAILURE;
    }
    screenSaver.startedMs = SteadyMs();
    GetCursorPos(&screenSaver.pointerAtStart);
    ShowCursor(false);
    // SIGTERM ends the saver as input does, but at once and without the password: only its
    // owner can send it. It is heard before the window shows, so that one sent as soon as it
    // shows is not lost.
    QuitOnEndingSignals();
    screenSaver.window = screen.makeWindow(program);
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
    if (WindowsDestroyedElsewhere() > 0) {
        // Without its window the saver blanks and holds nothing: it ends, and says so.
        std::fprintf(stderr, "vancal: another program destroyed the saver's window\n");
        return EXIT_FAILURE;
    }
    if (screenSaver.window) DestroyWindow(screenSaver.window);
    screen.release();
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

bool RefusedOnWayland() {
    if (!OnWaylandDesktop()) return false;
    std::fputs(
        "vancal: the full-screen saver needs X, and this is a Wayland desktop: it does not "
        "start ('vancal --window' shows the card in a window)\n",
        stderr);
    return true;
}

ScreenSaverMode ModeOf(const char* word) {
    if (SameWord(word, 's')) return ScreenSaverMode::Run;
    if (SameWord(word, 'c')) return ScreenSaverMode::Configure;
    return ScreenSaverMode::ConfigureWithoutOwner;
}

bool RegisterScreenSaverClass(const ScreenSaverProgram& program) {
    const WNDCLASS saverClass{0,
                              program.saverProcedure,
                              screenSaver.instance,
                              GetStockBrush(BLACK_BRUSH),
                              ScreenSaverClassName,
                              nullptr,
                              LoadIcon(screenSaver.instance, 100),
                              LoadCursor(HINSTANCE{}, IDC_ARROW)};
    return RegisterClass(&saverClass);
}

void ResetScreenSaver() {
    ScreenSaverState fresh;
    fresh.program = screenSaver.program;
    fresh.instance = screenSaver.instance;
    std::copy(std::begin(screenSaver.saverSection), std::end(screenSaver.saverSection),
              fresh.saverSection);
    fresh.helpMessage = screenSaver.helpMessage;
    screenSaver = fresh;
    detail::ForgetPasswordCheck();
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
    // On a Wayland compositor with the layer shell the saver covers its outputs itself, and Qt
    // draws nothing on a screen of its own; without one it needs X.
    const bool onLayers =
        mode == ScreenSaverMode::Run && OnWaylandDesktop() && OfferOfWaylandCompositor().layerShell;
    if (mode == ScreenSaverMode::Run && !onLayers && RefusedOnWayland()) return NeedsXStatus;
    if (onLayers) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!StartDesktop(argc, argv)) {
        std::fprintf(stderr, "vancal: %s\n", DesktopProblemText().c_str());
        return WhyDesktopDidNotStart() == DesktopProblem::NoDisplay ? NoDisplayStatus
                                                                    : EXIT_FAILURE;
    }
    StartScreenSaverLibrary(program);
    switch (mode) {
        case ScreenSaverMode::Run:
            return RunSaver(program, onLayers ? CoveredOutputs : XScreen);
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
        case WM_MOUSEWHEEL:  // on X the wheel is buttons too
            TryToEnd(window);
            return 0;
        case WM_MOUSEMOVE: {
            POINT now;
            if (!GetCursorPos(&now)) return 0;
            if (AttemptsHeldOff()) {
                // What the pointer does while the saver waits after a wrong password does not
                // add to a nudge afterwards.
                screenSaver.pointerAtStart = now;
                return 0;
            }
            const int moved = std::abs(now.x - screenSaver.pointerAtStart.x) +
                              std::abs(now.y - screenSaver.pointerAtStart.y);
            if (moved > PointerSlack) TryToEnd(window);
            return 0;
        }
        case WM_CLOSE:
            TryToEnd(window);
            return 0;
        case WM_TIMER:
            SayWhetherInputIsHeld(window);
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
