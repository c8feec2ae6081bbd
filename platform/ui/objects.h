// The objects behind the handles, and the table that numbers them. Internal to the layer.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/drawing_surface.h"
#include "platform/ui/ui.h"

class QMenuBar;
class QTimer;

namespace platform::detail {

struct Object {
    virtual ~Object() = default;
};

enum class WindowRole : std::uint8_t { Ordinary, Dialog, Control };

struct WindowData : Object {
    WindowData();
    ~WindowData() override;

    WindowRole role = WindowRole::Ordinary;
    std::string className;
    WindowProc procedure = nullptr;
    HBRUSH background;
    DWORD style = 0;
    DWORD extendedStyle = 0;
    HWND parent;
    QPointer<QWidget> widget;  // shows the image and turns input into messages
    QImage image;              // the client area while the program holds it, as Qt shows it
    // What the client area is drawn on: the image, or a surface on the screen's server.
    std::unique_ptr<DrawingSurface> surface;
    bool needsPaint = false;
    bool destroying = false;

    // A dialog: its procedure, and where EndDialog leaves the flag and result of the modal
    // loop that runs it.
    DialogProc dialogProcedure = nullptr;
    bool* modalDone = nullptr;
    int* modalResult = nullptr;

    HMENU menu;
    HCURSOR classCursor;  // the pointer over the window while it shows
    // The window's timers by id. They have no Qt parent: the window data owns them, and
    // they go with it.
    std::map<UINT, std::unique_ptr<QTimer>> timers;

    // A control of a dialog.
    UINT controlId = 0;
    ControlClass controlClass = ControlClass::Static;
};

struct BitmapData : Object {
    QImage image;
    HDC selectedInto;                    // the memory context holding it, if any
    std::unique_ptr<BitmapCopy> server;  // its copy on a screen's server, once copied there
    ImageSurface surface{image};         // what a memory context holding it draws on
};

struct BrushData : Object {
    QColor color;
    bool stock = false;
};

struct FontData : Object {
    QFont font;
    // A cell height (ascent and descent) the font is sized to when first used, or 0 once it
    // has its pixel size: measuring the face opens it, which a font never drawn with need
    // not pay for.
    int cellHeight = 0;
    bool stock = false;
    bool utf8 = false;  // made with Utf8CharSet
};

struct ContextData : Object {
    HWND window;     // a window's context, or 0 for a memory context
    HBITMAP bitmap;  // the bitmap a memory context draws into
    HBITMAP firstBitmap;
    HFONT font;
    HBRUSH brush;
    int backgroundMode = OPAQUE;
    QRect changed;  // what drawing on a window's context has touched since it was taken
    QColor textColor = Qt::black;
    QColor backgroundColor = Qt::white;
    // On a window whose pixels the program does not hold: the block last copied in from a
    // bitmap, while nothing else has been drawn over it, and the program's copy of the part
    // text was drawn on.
    HBITMAP copiedFrom;
    QRect copiedTo;
    QPoint copiedOrigin;
    QRect patchArea;
    QImage patch;
};

struct MenuData : Object {
    const MenuResource* resource = nullptr;
    bool rightToLeft = false;
};

struct IconData : Object {
    QIcon icon;
};

struct CursorData : Object {
    QCursor cursor;
};

// Who holds the keyboard and the pointer: the top-level windows that take both while they
// show (top-most windows, and the dialogs shown over them), the newest shown on top.
struct InputGrabs {
    // A key event as the X server sent it; every core event is 32 bytes.
    using RawKeyEvent = std::array<char, 32>;

    std::vector<QPointer<QWidget>> watched;  // take the input whenever they show
    std::vector<QPointer<QWidget>> shown;    // shown now; the last one takes the input
    // Keys the server reported to a window below the top one, for the top one once it holds.
    std::vector<RawKeyEvent> waitingKeys;
    bool held = false;  // the top window holds both grabs
    int retries = 0;    // failed grabs since the top window changed
};

// Everything the desktop layer keeps between calls, in one place.
struct DesktopState {
    struct Slot {
        HandleKind kind = HandleKind::Window;
        std::unique_ptr<Object> object;
    };
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stands for no object
    std::size_t nextSlot = 1;
    // The numbers in use, by kind, so that walks over windows or contexts cost what exists.
    std::array<std::set<std::uint16_t>, 16> live;

    std::deque<MSG> queue;  // the thread's messages
    std::map<std::string, UINT> registeredMessages;
    std::map<std::string, WNDCLASS> classes;       // by folded name
    UINT helpMessage = 0;                          // what F1 posts to a dialog, or 0
    int cursorCount = 0;                           // the pointer shows while this is 0 or more
    int bellsRung = 0;                             // how often the desktop's bell has rung
    std::map<std::string, QByteArray> loadedData;  // data resources read so far, by path
    InputGrabs grabs;

    // The stock objects, made when the desktop starts.
    HBRUSH whiteBrush, blackBrush, grayBrush, lightGrayBrush, darkGrayBrush, nullBrush;
    HFONT systemFont, fixedFont, variableFont;
    HCURSOR arrow;
};

// The one state of the desktop layer.
DesktopState& Desktop();
// Destroys every window and object and forgets the classes, then starts afresh with the
// stock objects, as a new run would; the desktop connection and the registered messages
// stay. For tests, between suites.
void ResetDesktop();

// Numbers objects from 1 up and finds them again. A number is handed out again only after
// every other free number has been, so a stale handle rarely meets a new object.
std::uint16_t AddObject(HandleKind kind, std::unique_ptr<Object> object);
Object* FindObject(HandleKind kind, std::uint16_t number);
void RemoveObject(HandleKind kind, std::uint16_t number);
// The numbers of the live objects of a kind, in ascending order.
const std::set<std::uint16_t>& LiveObjects(HandleKind kind);

template <typename Data, HandleKind Kind>
Data* Find(Handle<Kind> handle) {
    return static_cast<Data*>(FindObject(Kind, handle.value));
}
inline WindowData* Find(HWND window) {
    return Find<WindowData>(window);
}
inline ContextData* Find(HDC context) {
    return Find<ContextData>(context);
}
inline BitmapData* Find(HBITMAP bitmap) {
    return Find<BitmapData>(bitmap);
}
inline BrushData* Find(HBRUSH brush) {
    return Find<BrushData>(brush);
}
inline FontData* Find(HFONT font) {
    return Find<FontData>(font);
}
inline MenuData* Find(HMENU menu) {
    return Find<MenuData>(menu);
}

template <HandleKind Kind, typename Data>
Handle<Kind> Add(std::unique_ptr<Data> object) {
    return Handle<Kind>{AddObject(Kind, std::move(object))};
}

// What a context draws on: its window's surface, or its bitmap's; null when that is gone.
DrawingSurface* SurfaceFor(const ContextData& context);
// Part of the window's image has changed; show it.
void ShowChanges(HWND window, const QRect& changed);
// Sizes the window's image to its widget at once, rather than when it next shows.
void FitClientArea(HWND window);
// The top-left corner of the window's client area, below its menu bar, on the desktop.
QPoint ClientOrigin(HWND window);
// Where a top-level window of this size goes so that it lies on the screen of `at`, as near
// to `at` as it can.
QPoint KeepOnScreen(QPoint at, QSize size);
// Puts the menu bar (or none) above the client area of an ordinary top-level window.
void SetMenuBar(HWND window, QMenuBar* bar);
// Notes that drawing on the context touched the rectangle.
void Touch(ContextData& context, const QRect& rect);

// Above every other window, the window manager's panels included.
inline constexpr Qt::WindowFlags TopMostFlags =
    Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;
// A top-level window that takes the keyboard and pointer whenever it shows (a top-most
// window), the newest shown on top; when it hides, the one below takes them back.
void HoldInputWhileShown(QWidget* window);
// Whether a top-most window, or a dialog shown above it, holds the keyboard and pointer.
bool InputHeldFor(const QWidget* window);
// Before a dialog or message box shows: while a window holds the input it must be above
// that window and hold the input itself, or it could be neither seen nor typed into.
void KeepAboveInputHolder(QWidget* window);

// The size of a dialog unit in pixels, from the template's font: a quarter of the average
// character's width across, an eighth of its height down; pixels are rounded to the nearest.
struct DialogUnits {
    int x, y;  // the average character's width and height in pixels
    int ToX(int units) const { return static_cast<int>(std::lround(units * x / 4.0)); }
    int ToY(int units) const { return static_cast<int>(std::lround(units * y / 8.0)); }
};

// A control of a dialog from its template, placed in the dialog's units; `label`, when not
// empty, is the name screen readers give it.
HWND CreateControl(HWND dialog, QWidget* dialogWidget, const DialogControl& control,
                   const DialogUnits& units, const QString& label);
// The name screen readers give the template's control `index` when it has no text of its own
// (a list box or an edit field): the text of the label that goes with it, the nearest static
// with a text before it in the template, or, for a control before every such static, the
// nearest after it; without its mnemonic marks. Empty for any other control.
QString LabelNameOf(const DialogTemplate& dialog, int index);

// A menu or label text as it shows: "&&" stands for "&", and a single "&" marks the letter
// after it, the one that Alt reaches it with. Only the first marked letter counts, as for the
// key; a mark at the very end marks nothing.
struct ShownText {
    QString text;
    int marked = -1;  // the index of the marked letter in text, or -1
};
ShownText WithoutMarks(const QString& text);
// Rings the desktop's bell, as an edit field does for a typed character it does not take.
// Counted in the desktop's state, where a test can see it rang.
void RingBell();
// Gives a dialog or message box its frame before it first shows: a title, and a Close
// command only when asked for. Never a minimise or maximise button, and a minimise the window
// manager makes anyway is undone: a modal window minimised would leave its owner disabled
// and out of reach.
void MakeDialogFrame(QWidget* window, bool closeCommand);
// Runs a dialog or message box modally over its owner until `done`: the owner is disabled
// meanwhile (and left disabled if it was before), the window shows above the owner and above
// whatever holds the input, and when it closes the window below has the keyboard again.
void RunModal(QWidget* window, HWND owner, const bool& done);

// The window a widget stands for, or 0.
HWND HandleOf(const QObject* widget);
void SetHandle(QObject* widget, HWND window);

// Dispatches the thread's messages until `done` is set, or until WM_QUIT arrives, which
// is posted again for the outer loop. Returns false when it ended on WM_QUIT.
bool RunModalLoop(const bool& done);

// Queues a message from the desktop (input, timers) for the window.
void QueueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Removes the window's queued messages (all, or of one timer).
void ForgetMessages(HWND window);
void ForgetTimerMessage(HWND window, UINT id);
void KillTimersOf(HWND window);
// The period a timer runs at, in milliseconds, or -1 when there is no such timer.
int TimerInterval(HWND window, UINT id);

// Gives a top-level window of the program the pointer of its class, or none while the
// pointer's show count is below 0.
void ShowPointerAsCounted(HWND window);
// Sends what the program has asked of the X server so far, its drawing included, before the
// program goes on to work that would keep it waiting; nothing off X.
void SendRequestsNow();
// Whether Qt can start on what this command line and the environment ask for: the platform
// plugin must exist (Qt ends the process otherwise), and X is tried with its own library.
// With no platform named, it names the one the program's needs take.
DesktopProblem DesktopCanStart(int argc, char** argv, DesktopNeeds needs);
// The line that says which platform was missing and which there are.
std::string NoSuchPlatformText();
// Destroys a window of the program when another program destroys it on the X server.
void WatchForWindowsDestroyedElsewhere();

// Names of classes, messages and resources compare without regard to ASCII case.
std::string FoldedName(const char* name);
bool SameResource(const ResourceId& stored, const ResourceId& asked);

// The font a new context starts with.
HFONT DefaultFont();
// Makes the stock objects of a fresh state: all of them, and the fonts and the pointer.
void MakeStockObjects(DesktopState& state);
void MakeStockFonts(DesktopState& state);
void MakeStockCursors(DesktopState& state);
// A stock font by its GetStockObject number, or null.
HFONT StockFont(int which);

// Code page 1256 texts as Qt strings and back: the one place where texts change encoding.
// Characters the code page cannot hold become '?'.
QString ToQString(std::string_view text);
QString ToQString(const char* text);  // a null text is empty
std::string ToCp1256(const QString& text);
// The same for a font or a control that takes UTF-8 (Utf8CharSet, Utf8TextStyle) when `utf8`.
QString ToQString(const char* text, bool utf8);
std::string FromQString(const QString& text, bool utf8);
// The installed families that stand for a face name, the first the one asked first.
QStringList FamiliesFor(const char* faceName);

}  // namespace platform::detail
