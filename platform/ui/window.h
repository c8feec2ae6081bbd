// Windows and their procedures: the message queue, window classes and windows, timers,
// menus, and the screen and the pointer as windows see them.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/resources.h"

namespace platform {

// A window procedure.
using WindowProc = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The 32-bit word of two 16-bit halves, and its halves.
constexpr LPARAM MakeLong(std::uint16_t low, std::uint16_t high) {
    return static_cast<LPARAM>(static_cast<std::uint32_t>(low) | static_cast<std::uint32_t>(high)
                                                                     << 16);
}
constexpr std::uint16_t LowWord(DWORD value) {
    return static_cast<std::uint16_t>(value);
}
constexpr std::uint16_t HighWord(DWORD value) {
    return static_cast<std::uint16_t>(value >> 16);
}

struct RECT {
    std::int16_t left, top, right, bottom;  // right and bottom excluded
};

struct POINT {
    std::int16_t x, y;
};

// --- Messages ------------------------------------------------------------------------------

// Message numbers. Numbers from RegisteredMessageBase up are handed out by
// RegisterWindowMessage.
enum : UINT {
    WM_NULL = 0,
    WM_CREATE,       // lParam: the creation parameter given to CreateWindow
    WM_DESTROY,      // the window is going; its children and timers still exist
    WM_CLOSE,        // the user asked to close a frame; DefWindowProc destroys the window
    WM_QUIT,         // ends GetMessage's loop; wParam: the exit code
    WM_SIZE,         // lParam: client width and height
    WM_ERASEBKGND,   // wParam: the device context to erase on (DeviceContextOf)
    WM_PAINT,        // the window's image is about to be shown
    WM_TIMER,        // wParam: the timer id
    WM_COMMAND,      // wParam: a control or menu id; lParam: the control and notification
    WM_INITDIALOG,   // a dialog's controls exist; lParam: the dialog's parameter
    WM_KEYDOWN,      // wParam: a virtual key (VK_*), lParam: low word the repeat count
    WM_KEYUP,        // wParam: a virtual key
    WM_CHAR,         // wParam: a printable character in code page 1256, queued with its key
    WM_MOUSEMOVE,    // lParam: x and y in client pixels
    WM_LBUTTONDOWN,  // lParam: x and y
    WM_LBUTTONUP,    //
    WM_RBUTTONDOWN,  //
    WM_RBUTTONUP,    //
    WM_MBUTTONDOWN,  //
    WM_MBUTTONUP,    //
    WM_MOUSEWHEEL,   // wParam: the turn as a signed 16-bit word, 120 a notch; lParam: x and y
};
inline constexpr UINT RegisteredMessageBase = 0xC000;

// Virtual keys of WM_KEYDOWN and WM_KEYUP: letters and digits are their upper-case ASCII
// codes; the others follow.
enum : WPARAM {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,  // Alt
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_OTHER = 0xFF,  // a key with no code of its own
};

// The device context that a message word carries.
constexpr HDC DeviceContextOf(WPARAM wParam) {
    return HDC{wParam};
}

struct MSG {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Waits for the next message of the thread and takes it. Returns false for WM_QUIT.
bool GetMessage(MSG* message, HWND window, UINT first, UINT last);
// Characters come queued with their keys already; this keeps the loop in its usual shape.
bool TranslateMessage(const MSG* message);
LRESULT DispatchMessage(const MSG* message);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// The same number for the same name (compared without regard to case) during the run.
UINT RegisterWindowMessage(const char* name);

// --- Window classes and windows ------------------------------------------------------------

// Window styles; the numbers are those the dialog templates carry.
enum : DWORD {
    WS_OVERLAPPED = 0x00000000,
    WS_TABSTOP = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_HSCROLL = 0x00100000,
    WS_VSCROLL = 0x00200000,
    WS_DLGFRAME = 0x00400000,
    WS_BORDER = 0x00800000,
    WS_CAPTION = 0x00C00000,
    WS_MAXIMIZE = 0x01000000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_CLIPSIBLINGS = 0x04000000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
    WS_MINIMIZE = 0x20000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_MAXIMIZEBOX = 0x00010000,
    WS_OVERLAPPEDWINDOW =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
};
// Extended style: the window stays above all others and bypasses the window manager.
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;

// Where the desktop may place a window itself.
inline constexpr std::int16_t CW_USEDEFAULT = -32768;

struct WNDCLASS {
    UINT style;
    WindowProc procedure;
    HINSTANCE instance;
    HBRUSH background;  // filled by DefWindowProc on WM_ERASEBKGND; may be null
    const char* className;
    const char* menuName = nullptr;  // the menu resource every window of the class gets
    HICON icon{};                    // shown by the desktop for the window
    HCURSOR cursor{};                // the pointer over the window
};

bool RegisterClass(const WNDCLASS* windowClass);
// A window of a registered class. A top-level window with WS_POPUP and no caption covering
// the whole desktop is the saver's full-screen window. A top-level window with a caption but
// no WS_THICKFRAME keeps the size it is made with, and its frame offers no maximise button. With
// WS_EX_TOPMOST it stays above every other window and takes the keyboard and pointer while it
// shows; dialogs and message boxes shown meanwhile stay above it and take them over until they
// close, with the keys typed while they were opening. Sends WM_CREATE before it returns; a
// procedure that returns -1 there makes the creation fail.
HWND CreateWindowEx(DWORD extendedStyle, const char* className, const char* title, DWORD style,
                    int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                    LPARAM createParameter);
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HINSTANCE instance, LPARAM createParameter);
// Sends WM_DESTROY, then removes the window, its timers and its queued messages.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);

enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5, SW_RESTORE = 9 };
// Shows or hides the window; a top-level window shown becomes the active one. SW_RESTORE also
// brings a minimised top-level window back.
bool ShowWindow(HWND window, int command);
// When a paint is due, sends WM_ERASEBKGND and WM_PAINT at once rather than when the queue
// is empty.
bool UpdateWindow(HWND window);
bool GetClientRect(HWND window, RECT* rect);
// The window's whole rectangle, its frame and menu bar included, in desktop pixels; for a
// control, the control's rectangle in desktop pixels.
bool GetWindowRect(HWND window, RECT* rect);
// Moves and sizes the window's whole rectangle: on the desktop for a top-level window or a
// dialog, in its dialog's client pixels for a control. The client area keeps the frame's
// and the menu bar's share.
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);
// Asks the window to paint its client area afresh (the rectangle is taken as all of it),
// erased first.
bool InvalidateRect(HWND window, const RECT* rect, bool erase);

// Where SetWindowPos puts the window among the others.
inline constexpr HWND HWND_TOP{0};
inline constexpr HWND HWND_TOPMOST{0xFFFF};    // above every window that is not top-most
inline constexpr HWND HWND_NOTOPMOST{0xFFFE};  // back among the ordinary windows, on top
inline constexpr HWND HWND_BOTTOM{0xFFFD};
// Handle numbers from this one up are never a window's: they name the places above.
inline constexpr std::uint16_t FirstPlaceHandle = 0xFFFD;
enum : UINT {
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOACTIVATE = 0x0010,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
};
// Moves, sizes, restacks, shows or hides a top-level window or a dialog in one call, as the
// flags allow. `insertAfter` is one of the places above. Unless SWP_NOACTIVATE is given,
// a window brought to the top becomes the active one.
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);

// What a window procedure does with a message it does not handle: WM_CLOSE destroys the
// window, WM_ERASEBKGND fills the client area with the class's background brush.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// --- Timers --------------------------------------------------------------------------------

// The shortest period a timer runs at; a period of 0 asks for it.
inline constexpr UINT MinimumTimerPeriod = 10;

// Posts WM_TIMER with `id` to the window every `periodMs` milliseconds. At most one
// WM_TIMER of a timer waits in the queue at a time. Setting an existing id restarts it.
// Returns the id, or 0 when the window is not valid or `id` is 0.
// `callback` is kept for the callers' shape only: every timer posts WM_TIMER, and the
// programs pass null.
UINT SetTimer(HWND window, UINT id, UINT periodMs, void* callback);
// Stops the timer and takes its waiting WM_TIMER out of the queue.
bool KillTimer(HWND window, UINT id);

// --- Menus ---------------------------------------------------------------------------------

// One command of a menu bar; "&" marks the letter that Alt reaches it with.
struct MenuItem {
    UINT id;
    const char* text;
};

struct MenuResource {
    ResourceId id;
    const MenuItem* items;
    int itemCount;
};
// A menu bar from the program's menu resources; choosing a command posts WM_COMMAND with
// its id to the window that shows the menu.
HMENU LoadMenu(HINSTANCE instance, ResourceId id);
HMENU GetMenu(HWND window);
// Shows the menu as the window's menu bar (drawn afresh), or removes the bar for 0.
bool SetMenu(HWND window, HMENU menu);
// Entry 485 of the user-interface module: given 1, lays the menu out right to left (its
// first command at the right); given 0, left to right. Seen when the menu is next set.
LRESULT LayMenuRightToLeft(HMENU menu, UINT rightToLeft);

// The desktop's own icons and pointer, asked for with no instance.
enum : int { IDI_HAND = 32513, IDI_EXCLAMATION = 32515, IDC_ARROW = 32512 };
// An icon of the program, or with no instance one of the desktop's.
HICON LoadIcon(HINSTANCE instance, ResourceId id);
// With no instance, the desktop's arrow; programs carry no pointers of their own.
HCURSOR LoadCursor(HINSTANCE instance, ResourceId id);

// --- The screen and the pointer ------------------------------------------------------------

enum : int { SM_CXSCREEN = 0, SM_CYSCREEN = 1 };
// The size of the whole desktop, across all its screens.
int GetSystemMetrics(int which);
// Where the pointer is, in desktop pixels, even before it has ever moved.
bool GetCursorPos(POINT* point);
// Whether the top-most window (or a dialog shown above it) holds the keyboard and the
// pointer now, so that no other program receives them.
bool HoldsInput(HWND window);
// Whether top-most windows can hold the keyboard and the pointer on this desktop at all:
// on X, and not on a Wayland desktop, where the X server reaches only some programs.
bool InputCanBeHeld();

// Hides (false) or shows (true) the pointer over the program's own windows (those
// CreateWindow makes; dialogs and message boxes always show it, so that a dialog over a
// window without a pointer can be clicked). Calls count: the pointer shows while the shows
// outnumber or equal the hides. Returns that count.
int ShowCursor(bool show);

}  // namespace platform
