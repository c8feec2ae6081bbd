// The desktop services the programs are written against: windows and their procedures,
// a message queue, timers, device contexts, bitmaps, brushes, fonts, text output and
// resources. They keep the shape of the old desktop's calls, so that a window procedure
// reads as it always did; underneath, Qt does the work.
//
// Texts cross this boundary as zero-terminated code page 1256 byte strings. Calls are for
// the user-interface thread only. A call that fails returns 0, null or false and changes
// nothing; callers may ignore it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/handles.h"
#include "platform/base/resources.h"

struct xcb_connection_t;

namespace platform {

// Any drawing object: a bitmap, a brush or a font.
struct HGDIOBJ {
    HandleKind kind = HandleKind::Bitmap;
    std::uint16_t value = 0;

    constexpr HGDIOBJ() = default;
    template <HandleKind Kind>
    constexpr HGDIOBJ(Handle<Kind> handle) : kind(Kind), value(handle.value) {}  // NOLINT
    constexpr explicit operator bool() const { return value != 0; }
    // The object as a handle of its own kind; null when it is of another kind.
    template <HandleKind Kind>
    constexpr explicit operator Handle<Kind>() const {
        return kind == Kind ? Handle<Kind>{value} : Handle<Kind>{};
    }
};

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

// --- Device contexts, bitmaps, brushes -----------------------------------------------------

// A context on the window's client area. Drawing lands in the window's image and shows
// after ReleaseDC.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC context);
// A memory context: it draws into the bitmap selected into it, at first a 1 by 1 bitmap.
HDC CreateCompatibleDC(HDC context);
bool DeleteDC(HDC context);

// Selects an object into a context and returns the one it replaces, or null (and changes
// nothing) when the object cannot be selected: a null object, a bitmap into a window's
// context or into a second memory context.
HBITMAP SelectObject(HDC context, HBITMAP bitmap);
HFONT SelectObject(HDC context, HFONT font);
HBRUSH SelectObject(HDC context, HBRUSH brush);
// Deletes a bitmap, brush or font. Stock objects and objects selected into a context are
// not deleted.
bool DeleteObject(HGDIOBJ object);

// The stock objects: brushes and fonts that always exist and are never deleted. The stock
// pens and the palette have no object here, since nothing draws lines or maps colours; they
// give null, as any other number does.
enum : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,  // fills nothing
    OEM_FIXED_FONT = 10,
    ANSI_FIXED_FONT = 11,
    ANSI_VAR_FONT = 12,
    SYSTEM_FONT = 13,  // the font a new context starts with
    DEVICE_DEFAULT_FONT = 14,
    SYSTEM_FIXED_FONT = 16,
};
HGDIOBJ GetStockObject(int which);
inline HBRUSH GetStockBrush(int which) {
    return HBRUSH(GetStockObject(which));
}
inline HFONT GetStockFont(int which) {
    return HFONT(GetStockObject(which));
}

struct BITMAP {
    std::int16_t width;
    std::int16_t height;
};
// The bitmap's size; returns the bytes written, or 0.
int GetObject(HBITMAP bitmap, int size, BITMAP* info);
// An empty (black) bitmap of the given size.
HBITMAP CreateCompatibleBitmap(HDC context, int width, int height);
// Writes the bitmap's pixels to a PNG file at `path` (a path in the system's encoding).
// Not a call of the old desktop: the programs use it to show what they draw, offscreen.
// On failure errno says why (EINVAL for no bitmap or no path), and no partial file is left.
bool SaveBitmapAsPng(HBITMAP bitmap, const char* path);

// Has the window's client area drawn straight into a window of an X display, such as the one
// a host screen saver hands its saver; the connection must stay open while the window lives.
// That window takes the class's background. False, and the window as it was, when that
// window's colours are not 24-bit true colour. Not a call of the old desktop.
bool DrawIntoXWindow(HWND window, xcb_connection_t* connection, std::uint32_t xWindow);
// Puts back the parts of such an X window that one exposure of it gave, from what the window
// showed there, as for a window on the layer's own screen; where that cannot be done the
// window is erased and painted. Not a call of the old desktop.
void RepaintExposedParts(HWND window, const RECT* parts, int count);

inline constexpr DWORD SRCCOPY = 0x00CC0020;
// Copies a width by height block from the source context to the destination, pixel for
// pixel. Only the plain source copy is offered.
bool BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD operation);
int FillRect(HDC context, const RECT* rect, HBRUSH brush);

// Whether text output fills the box behind each text with the background colour (white).
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
int SetBkMode(HDC context, int mode);
// The colour of a pixel as 0x00BBGGRR, or 0xFFFFFFFF outside the context's surface.
DWORD GetPixel(HDC context, int x, int y);

// --- Fonts and text ------------------------------------------------------------------------

enum : int { FW_NORMAL = 400, FW_BOLD = 700 };

// A font by face name and pixel height. A negative height is the character height without
// internal leading (the em size), a positive one the cell height. The faces "System",
// "Arabic Transparent", "Helv", "MS Sans Serif" and "System Arabic" map to installed faces.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 std::uint8_t italic, std::uint8_t underline, std::uint8_t strikeOut,
                 std::uint8_t charSet, std::uint8_t outputPrecision, std::uint8_t clipPrecision,
                 std::uint8_t quality, std::uint8_t pitchAndFamily, const char* faceName);

// Not a character set of the old desktop: a font made with it reads the texts of TextOut and
// GetTextExtent as UTF-8, for names from outside the system that code page 1256 cannot hold;
// a text with a letter its face lacks is drawn whole in a wider face, its capitals as tall
// as the face's own, so that any name shows whole and even.
inline constexpr std::uint8_t Utf8CharSet = 0xFD;

// Draws `length` bytes of code page 1256 text with its top-left corner at (x, y): the left
// edge of the drawn text and the top of its cell. Arabic is shaped and ordered right to left.
bool TextOut(HDC context, int x, int y, const char* text, int length);
// Low word: the drawn width of the text in the context's font; high word: the cell height.
DWORD GetTextExtent(HDC context, const char* text, int length);

// --- Program resources ---------------------------------------------------------------------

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

struct DialogTemplate;

// A dialog template by name or number.
struct DialogResource {
    ResourceId id;
    const DialogTemplate* dialog;
};

// The bitmap resource as a bitmap of its own pixels, or null.
HBITMAP LoadBitmap(HINSTANCE instance, ResourceId id);

// The desktop's own icons and pointer, asked for with no instance.
enum : int { IDI_HAND = 32513, IDI_EXCLAMATION = 32515, IDC_ARROW = 32512 };
// An icon of the program, or with no instance one of the desktop's.
HICON LoadIcon(HINSTANCE instance, ResourceId id);
// With no instance, the desktop's arrow; programs carry no pointers of their own.
HCURSOR LoadCursor(HINSTANCE instance, ResourceId id);

// The bytes of a data resource, which live for the run; empty when there is none.
struct ResourceBytes {
    const unsigned char* data;
    std::size_t size;
};
ResourceBytes LoadResourceData(HINSTANCE instance, ResourceId id);

// The multimedia service: a null sound stops whatever plays, which is all the programs ask
// of it; playing is not offered.
bool sndPlaySound(const char* sound, UINT flags);

// --- Menus ---------------------------------------------------------------------------------

// A menu bar from the program's menu resources; choosing a command posts WM_COMMAND with
// its id to the window that shows the menu.
HMENU LoadMenu(HINSTANCE instance, ResourceId id);
HMENU GetMenu(HWND window);
// Shows the menu as the window's menu bar (drawn afresh), or removes the bar for 0.
bool SetMenu(HWND window, HMENU menu);
// Entry 485 of the user-interface module: given 1, lays the menu out right to left (its
// first command at the right); given 0, left to right. Seen when the menu is next set.
LRESULT LayMenuRightToLeft(HMENU menu, UINT rightToLeft);

// --- Dialogs and controls ------------------------------------------------------------------

// A dialog procedure: non-zero when it handled the message (for WM_INITDIALOG: put the
// focus on the first tab stop).
using DialogProc = std::int16_t (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The control classes of dialog templates; the style word picks the kind within a class.
enum class ControlClass : std::uint8_t { Button, Static, Edit, ListBox, ComboBox };

// Style bits of controls, as templates carry them.
enum : DWORD {
    BS_PUSHBUTTON = 0x0,
    BS_DEFPUSHBUTTON = 0x1,
    BS_AUTOCHECKBOX = 0x3,
    BS_GROUPBOX = 0x7,
    SS_LEFT = 0x0,
    SS_CENTER = 0x1,
    SS_RIGHT = 0x2,
    SS_ICON = 0x3,
    ES_PASSWORD = 0x20,
    ES_AUTOHSCROLL = 0x80,
    LBS_NOTIFY = 0x1,
    LBS_DISABLENOSCROLL = 0x1000,  // the scroll bar shows even when nothing scrolls
    CBS_DROPDOWN = 0x2,
    CBS_DROPDOWNLIST = 0x3,
    CBS_AUTOHSCROLL = 0x40,
    // The bits the Arabic templates set for their right-to-left texts: on push buttons, on
    // frames (group boxes, check boxes, list boxes), and on texts (statics, combo boxes;
    // dialogs carry the frame and text bits). Any of them lays the control out right to left.
    ArabicButtonStyle = 0x2000,
    ArabicFrameStyle = 0x4000,
    ArabicTextStyle = 0x8000,
    RightToLeftStyleBits = ArabicButtonStyle | ArabicFrameStyle | ArabicTextStyle,
    // Not a bit of the old desktop: the control's lines and typed text are UTF-8 rather than
    // code page 1256, for names from outside the system (a city database) that the code page
    // cannot hold. Its template text stays code page 1256.
    Utf8TextStyle = 0x0800,
    // Where the kind of a button or static lies in its style, and of a combo box.
    ControlKindBits = 0xF,
    ComboBoxKindBits = 0x3,
};
// Dialog styles: the template gives the font; the frame is a modal one.
enum : DWORD { DS_SETFONT = 0x40, DS_MODALFRAME = 0x80 };

// One control: rectangle in dialog units, text in code page 1256.
struct DialogControl {
    UINT id;
    ControlClass controlClass;
    const char* text;
    std::int16_t x, y, width, height;
    DWORD style;
};

// A dialog: its frame, its font (which sets the size of a dialog unit), its controls in
// tab order.
struct DialogTemplate {
    const char* caption;
    int pointSize;
    const char* faceName;
    std::int16_t x, y, width, height;
    DWORD style;
    const DialogControl* controls;
    int controlCount;
};

// Command ids of the standard buttons, and what MessageBox returns.
enum : UINT { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
// The id of controls that have none of their own.
inline constexpr UINT IDC_STATIC = 0xFFFF;

// Notifications, the high word of WM_COMMAND's lParam.
enum : UINT { BN_CLICKED = 0, LBN_SELCHANGE = 1, CBN_SELCHANGE = 1 };

// Messages to controls that carry a text. They are a type of their own, so that only the
// form of SendDlgItemMessage that takes the text compiles for them.
enum class TextMessage : UINT {
    LB_ADDSTRING = 0x0180,  // the line; returns its index
    CB_ADDSTRING = 0x0140,  // the entry; returns its index
};
using enum TextMessage;

// Messages to controls.
enum : UINT {
    LB_RESETCONTENT = 0x0181,
    LB_SETCURSEL,  // wParam: the index, or 0xFFFF for none
    LB_GETCURSEL,  // returns the index, or -1
    LB_GETCOUNT,
    CB_RESETCONTENT = 0x0141,
    CB_SETCURSEL,  // wParam: the index; also shows its text in the edit field
    CB_GETCURSEL,
    CB_GETCOUNT,
    EM_LIMITTEXT = 0x0415,  // wParam: the most characters the field takes (0: no limit)
};

// Runs a modal dialog from a template of the program, owned by `owner` (which is disabled
// meanwhile), until its procedure calls EndDialog. Messages of every window go on being
// dispatched, so the owner's timers keep running. Enter sends the command of the push
// button that has the focus, else of the default push button; Esc and the frame's close
// button send IDCANCEL. Returns EndDialog's result, or -1 when the template is missing.
int DialogBox(HINSTANCE instance, ResourceId templateId, HWND owner, DialogProc procedure);
bool EndDialog(HWND dialog, int result);
// The old desktop wrapped procedures for other modules; here the procedure is its own
// instance.
inline DialogProc MakeProcInstance(DialogProc procedure, HINSTANCE) {
    return procedure;
}
inline void FreeProcInstance(DialogProc) {}

HWND GetDlgItem(HWND dialog, int id);
// Sends a message to a control. A message that carries a text takes it as a code page 1256
// string (UTF-8 with Utf8TextStyle); a null text is an empty one. A number in its place does not
// compile.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendDlgItemMessage(HWND dialog, int id, TextMessage message, WPARAM wParam,
                           const char* text);
LRESULT SendDlgItemMessage(HWND dialog, int id, TextMessage message, WPARAM wParam,
                           int notAText) = delete;
LRESULT SendDlgItemMessage(HWND dialog, int id, TextMessage message, WPARAM wParam,
                           std::nullptr_t notAText) = delete;
bool SetDlgItemText(HWND dialog, int id, const char* text);
// Copies the control's text in code page 1256 (UTF-8 with Utf8TextStyle), cut to size - 1
// bytes and terminated; characters the code page cannot hold become '?'. Returns the bytes copied;
// 0 for a control that does not exist.
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
bool CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
bool EnableWindow(HWND window, bool enable);
bool IsWindowEnabled(HWND window);
// Returns the window that had the focus.
HWND SetFocus(HWND window);
HWND GetFocus();
// The program's top-level window or dialog that the desktop has made active, or 0 when
// none of the program's windows is.
HWND GetActiveWindow();
// The control's text as a 16-bit number: blanks, then a sign when `isSigned` (only '-' for
// a negative one), then decimal digits, then blanks. `translated`, when given, tells whether
// the text was such a number in range (-32768 to 32767 signed, 0 to 65535 unsigned);
// when it was not, the result is 0.
UINT GetDlgItemInt(HWND dialog, int id, bool* translated, bool isSigned);

// An icon shown by a static icon control: wParam carries the icon's handle.
inline constexpr UINT STM_SETICON = 0x0170;

// F1 in a dialog posts this message to the dialog (0: F1 does nothing).
void SetDialogHelpMessage(UINT message);
// Not of the old desktop: once a window of the program has painted and the program is idle,
// opens the faces that the dialog template draws in and draws its texts aside, so that the
// dialog shows as quickly the first time as later. For the dialog a program opens at a key;
// the first paint does not wait for it.
void PrepareDialog(HINSTANCE instance, ResourceId templateId);

// Help: the program's help pages are files it ships. HELP_CONTEXT opens `file` (a bare
// file name found beside the program, in its "help" folder or in its installed share
// folder; or a full path; a name ending in ".hlp" stands for the page of the same name
// ending in ".html") with the desktop's viewer; `data`, the topic, is not used, as a
// page opens at its top. HELP_QUIT closes nothing and succeeds. Returns false when the file
// cannot be found or nothing could open it, so that the caller can say so itself.
enum : UINT { HELP_CONTEXT = 0x0001, HELP_QUIT = 0x0002 };
bool WinHelp(HWND window, const char* file, UINT command, DWORD data);

// Message box styles.
enum : UINT {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_RTLREADING = 0x0800,  // the texts read right to left
    MessageBoxButtonBits = 0x0F,
    MessageBoxIconBits = 0xF0,
};
// A modal message box with Arabic button texts; returns the id of the button pressed.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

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

// --- The program ---------------------------------------------------------------------------

// What a program needs of the desktop. Holding the keyboard and the pointer takes X (on a
// Wayland desktop, its X server); plain windows and dialogs run natively on Wayland as well.
enum class DesktopNeeds : std::uint8_t { InputHolding, PlainWindows };
// Starts the desktop connection once per program, before any window exists. Returns false,
// having written nothing, when no display can be reached or Qt has no platform of the name
// the command line or QT_QPA_PLATFORM asks for; the program then says why and ends. Unless
// the command line or QT_QPA_PLATFORM names a platform, a program of plain windows on a
// Wayland desktop whose compositor answers runs on it natively, any other on X.
bool StartDesktop(int& argc, char** argv, DesktopNeeds needs = DesktopNeeds::InputHolding);
// Whether the session is a Wayland desktop's (WAYLAND_DISPLAY is set), whatever platform the
// program runs on.
bool OnWaylandDesktop();
enum class DesktopProblem : std::uint8_t { None, NoDisplay, NoSuchPlatform };
// Why the last StartDesktop failed, and that as one line without the program's name.
DesktopProblem WhyDesktopDidNotStart();
std::string DesktopProblemText();

// Not calls of the old desktop: what wakes the message loop besides the desktop's own input
// and timers, so that a program waiting on a long timer still answers at once.
//
// Calls `ready` from the message loop's wait whenever the descriptor has something to read,
// until it is watched again with an empty function. Needs the desktop started.
void WatchDescriptor(int descriptor, std::function<void()> ready);
// From now on SIGTERM, SIGINT and SIGHUP post WM_QUIT with status 0, which ends the message
// loop within a moment of the signal. False when the desktop is not started.
bool QuitOnEndingSignals();

// One instance of a program per desktop session (per display, however the environment spells
// it). The first claim of `name` holds it until the program ends; `startedAgain` then runs
// from the message loop each time a later claim is made. The claims meet in a folder of the
// user's alone: the session's runtime folder, else one of the user's own in the temporary
// folder. Needs the desktop started.
enum class InstanceClaim : std::uint8_t {
    Held,              // this program holds it
    TheHolderWasTold,  // another holds it, and has answered that it has been told
    HolderSilent,      // another holds it, or is claiming it, and gave no answer in time
    Failed,            // no claim could be made: the program runs alone, as if it held it
};
struct InstanceClaimResult {
    InstanceClaim claim;
    std::string why;  // for HolderSilent and Failed, one line without the program's name
};
InstanceClaimResult ClaimSingleInstance(const char* name, std::function<void()> startedAgain);
// Tells the holder of `name` in this session, if one listens, without waiting for its answer:
// true when one took the call. Needs no desktop.
bool TellSingleInstance(const char* name);

// How many of the program's windows another program has destroyed on the display. Such a
// window is destroyed here too, as DestroyWindow does, so its procedure sees WM_DESTROY.
int WindowsDestroyedElsewhere();

}  // namespace platform
