// The screen, the pointer, and the input that top-most windows hold.
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <xcb/xcb.h>

#include "platform/ui/objects.h"

namespace platform {
namespace detail {
namespace {

// How soon a failed grab is tried again. A grab fails until the window is viewable (some
// time after it is shown) and while another program holds the keyboard or the pointer.
constexpr int GrabRetryMs = 50;

// Takes the pointer for the window. Qt's own pointer grab reports success even when the
// server refused it, so it cannot tell when to try again; this asks the server directly.
bool GrabPointer(QWindow& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return false;
    xcb_connection_t* connection = x11->connection();
    constexpr std::uint16_t Events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                     XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                                     XCB_EVENT_MASK_LEAVE_WINDOW;
    const xcb_grab_pointer_cookie_t cookie = xcb_grab_pointer(
        connection, 0, static_cast<xcb_window_t>(window.winId()), Events, XCB_GRAB_MODE_ASYNC,
        XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(connection, cookie, nullptr);
    const bool held = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return held;
}

// The windows that hold the keyboard and pointer while they show, the newest on top. On X
// the top one grabs both: with no window manager to hand it the focus, a top-most window
// would otherwise get no keys, and a screen saver must see every key and pointer move.
class InputHolders : public QObject {
  public:
    InputHolders() {
        retry_.setSingleShot(true);
        QObject::connect(&retry_, &QTimer::timeout, [this] { Grab(); });
        // Sees every window show and hide, the drop-down lists' among them: a list takes
        // the grabs while it is open and drops them when it closes.
        qApp->installEventFilter(this);
    }

    void Add(QWidget* window) {
        if (std::find(watched_.begin(), watched_.end(), window) == watched_.end()) {
            watched_.emplace_back(window);
        }
        if (window->isVisible()) Raise(window);
    }

    bool AnyShown() {
        Prune();
        return !shown_.empty();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow()) return false;
        if (widget->windowType() == Qt::Popup) {
            if (event->type() == QEvent::Hide) QTimer::singleShot(0, this, [this] { Grab(); });
        } else if (std::find(watched_.begin(), watched_.end(), widget) != watched_.end()) {
            if (event->type() == QEvent::Show) {
                Raise(widget);
            } else {
                Grab();  // the window below takes the input back
            }
        }
        return false;
    }

  private:
    void Raise(QWidget* window) {
        Prune();
        shown_.erase(std::remove(shown_.begin(), shown_.end(), window), shown_.end());
        shown_.emplace_back(window);
        Grab();
    }

    // Forgets windows that are gone or hidden.
    void Prune() {
        std::erase_if(watched_, [](const QPointer<QWidget>& w) { return w.isNull(); });
        std::erase_if(shown_,
                      [](const QPointer<QWidget>& w) { return w.isNull() || !w->isVisible(); });
    }

    void Grab() {
        Prune();
        if (shown_.empty() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
        if (QApplication::activePopupWidget() != nullptr) return;  // it holds them for now
        QWindow* window = shown_.back()->windowHandle();
        const bool held =
            window != nullptr && window->setKeyboardGrabEnabled(true) && GrabPointer(*window);
        if (!held) retry_.start(GrabRetryMs);
    }

    std::vector<QPointer<QWidget>> watched_;
    std::vector<QPointer<QWidget>> shown_;
    QTimer retry_;
};

InputHolders& Holders() {
    static auto* holders = new InputHolders;  // lives as long as the desktop connection
    return *holders;
}

int cursorCount = 0;  // the pointer shows while this is 0 or more

}  // namespace

void HoldInputWhileShown(QWidget* window) {
    Holders().Add(window);
}

void KeepAboveInputHolder(QWidget* window) {
    if (!Holders().AnyShown()) return;
    window->setWindowFlags(window->windowFlags() | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint);
    Holders().Add(window);
}

}  // namespace detail

int GetSystemMetrics(int which) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 0;
    const QRect desktop = screen->virtualGeometry();
    switch (which) {
        case SM_CXSCREEN:
            return desktop.width();
        case SM_CYSCREEN:
            return desktop.height();
        default:
            return 0;
    }
}

bool GetCursorPos(POINT* point) {
    if (point == nullptr || QGuiApplication::primaryScreen() == nullptr) return false;
    // Asks the display server, so it is right before the pointer has ever moved.
    const QPoint position = QCursor::pos();
    *point = {static_cast<std::int16_t>(position.x()), static_cast<std::int16_t>(position.y())};
    return true;
}

int ShowCursor(bool show) {
    if (qApp == nullptr) return detail::cursorCount;
    if (show) {
        if (++detail::cursorCount == 0) QGuiApplication::restoreOverrideCursor();
    } else {
        if (detail::cursorCount-- == 0) QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    }
    return detail::cursorCount;
}

}  // namespace platform
