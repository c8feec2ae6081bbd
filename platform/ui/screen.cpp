// The screen, the pointer, and the input that top-most windows hold.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "platform/base/strings.h"
#include "platform/ui/objects.h"

namespace platform {
namespace detail {
namespace {

// How soon a failed grab is tried again. A grab fails until the window is viewable and
// while another program holds the keyboard or the pointer; after the first second of
// quick tries the holder goes on trying once a second.
constexpr int QuickRetryMs = 50;
constexpr int QuickRetries = 20;
constexpr int SlowRetryMs = 1000;

xcb_connection_t* XConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

void SendRequestsNow() {
    if (xcb_connection_t* connection = XConnection()) xcb_flush(connection);
}

namespace {

// Grabs the keyboard and the pointer for the window, and says whether the server granted
// both. Qt's own pointer grab cannot serve: it reports success even when the server refused.
bool GrabInput(xcb_window_t window) {
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr) return false;
    constexpr std::uint16_t PointerEvents =
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
        XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
    const xcb_grab_keyboard_cookie_t keyboard = xcb_grab_keyboard(
        connection, 0, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const xcb_grab_pointer_cookie_t pointer =
        xcb_grab_pointer(connection, 0, window, PointerEvents, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_keyboard_reply_t* keyboardReply =
        xcb_grab_keyboard_reply(connection, keyboard, nullptr);
    xcb_grab_pointer_reply_t* pointerReply = xcb_grab_pointer_reply(connection, pointer, nullptr);
    const bool held = keyboardReply != nullptr &&
                      keyboardReply->status == XCB_GRAB_STATUS_SUCCESS && pointerReply != nullptr &&
                      pointerReply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(keyboardReply);
    std::free(pointerReply);
    return held;
}

// The windows that hold the keyboard and pointer while they show, the newest on top. On X
// the top one grabs both: with no window manager to hand it the focus, a top-most window
// would otherwise get no keys, and a screen saver must see every key and pointer move.
//
// Until a new top window holds the keyboard, the server reports keys to the one below,
// which the new one (a modal dialog) blocks. Those keys are kept, and sent on to the new
// top window once it holds the keyboard, so that what is typed as a dialog opens lands in
// the dialog.
class InputHolders : public QObject, public QAbstractNativeEventFilter {
  public:
    InputHolders() {
        retry_.setSingleShot(true);
        QObject::connect(&retry_, &QTimer::timeout, [this] { Grab(); });
        // Sees every window show, hide and expose, the drop-down lists' among them: a list
        // takes the grabs while it is open and drops them when it closes.
        qApp->installEventFilter(this);
        if (OnX()) qApp->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7F;
        if (kind == XCB_BUTTON_PRESS || kind == XCB_BUTTON_RELEASE) {
            // A release has the layout of a press.
            return WheelUnderTheGrab(*static_cast<const xcb_button_press_event_t*>(message),
                                     kind == XCB_BUTTON_PRESS);
        }
        InputGrabs& grabs = Grabs();
        if (grabs.shown.size() < 2) return false;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
        // A key release has the layout of a key press.
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        if (!ReportedBelowTheTop(key->event)) return false;
        InputGrabs::RawKeyEvent kept;
        std::memcpy(kept.data(), key, kept.size());
        grabs.waitingKeys.push_back(kept);
        if (grabs.held) SendWaitingKeys();
        return true;
    }

    void Add(QWidget* window) {
        std::vector<QPointer<QWidget>>& watched = Grabs().watched;
        if (std::find(watched.begin(), watched.end(), window) == watched.end()) {
            watched.emplace_back(window);
        }
        if (window->isVisible()) Raise(window);
    }

    bool AnyShown() {
        Prune();
        return !Grabs().shown.empty();
    }

    // Whether the window, or a dialog shown above it, holds the keyboard and the pointer.
    bool HeldFor(const QWidget* window) {
        Prune();
        const InputGrabs& grabs = Grabs();
        return grabs.held &&
               std::find(grabs.shown.begin(), grabs.shown.end(), window) != grabs.shown.end();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        InputGrabs& grabs = Grabs();
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Hide:
                break;
            case QEvent::Expose:
                if (!grabs.shown.empty() && grabs.shown.back() &&
                    grabs.shown.back()->windowHandle() == watched) {
                    if (!static_cast<QWindow*>(watched)->isExposed()) {
                        grabs.held = false;  // taken off the screen: the server dropped the grabs
                    } else if (!grabs.held) {
                        Grab();  // the first moment a grab can succeed
                    }
                }
                return false;
            default:
                return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow()) return false;
        if (widget->windowType() == Qt::Popup) {
            if (event->type() == QEvent::Hide) {
                grabs.held = false;  // the list let go of the grabs
                retry_.start(0);
            }
        } else if (std::find(grabs.watched.begin(), grabs.watched.end(), widget) !=
                   grabs.watched.end()) {
            if (event->type() == QEvent::Show) {
                Raise(widget);
            } else {
                grabs.held = false;
                grabs.retries = 0;
                Grab();  // the window below takes the input back
            }
        }
        return false;
    }

  private:
    // What the holders are and whether they hold lives in the desktop's state, so that a
    // fresh desktop starts with none; this object only watches and retries.
    static InputGrabs& Grabs() { return Desktop().grabs; }

    static bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    static xcb_window_t WindowId(const QWidget* widget) {
        const QWindow* window = widget != nullptr ? widget->windowHandle() : nullptr;
        return window != nullptr ? static_cast<xcb_window_t>(window->winId()) : XCB_NONE;
    }

    // Whether the server reported an event to a holder under the top one.
    static bool ReportedBelowTheTop(xcb_window_t window) {
        const std::vector<QPointer<QWidget>>& shown = Grabs().shown;
        for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
            if (window != XCB_NONE && WindowId(shown[i]) == window) return true;
        }
        return false;
    }

    // Under the grab the server reports the wheel as the core buttons 4 to 7, which Qt drops,
    // since it reads the wheel from the input extension, whose events a core grab stops.
    // They become turns of the wheel for the widget under the pointer here.
    static bool WheelUnderTheGrab(const xcb_button_press_event_t& button, bool press) {
        const std::vector<QPointer<QWidget>>& shown = Grabs().shown;
        if (button.detail < 4 || button.detail > 7 || shown.empty()) return false;
        QWidget* top = shown.back();
        if (top == nullptr || WindowId(top) != button.event) return false;
        if (!press) return true;
        // Up, down, left, right: a notch is 120 eighths of a degree.
        static constexpr QPoint Turns[] = {{0, 120}, {0, -120}, {120, 0}, {-120, 0}};
        const QPoint at(button.event_x, button.event_y);
        QWidget* target = top->childAt(at);
        if (target == nullptr) target = top;
        QWheelEvent wheel(target->mapFrom(top, at), QPointF(button.root_x, button.root_y), QPoint(),
                          Turns[button.detail - 4], Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(target, &wheel);
        return true;
    }

    // Sends the kept keys to the top window, which holds the keyboard now. The server
    // delivers them after the focus change its grab made, so Qt hands them to that window.
    static void SendWaitingKeys() {
        InputGrabs& grabs = Grabs();
        xcb_connection_t* connection = XConnection();
        const xcb_window_t top = grabs.shown.empty() ? XCB_NONE : WindowId(grabs.shown.back());
        if (connection != nullptr && top != XCB_NONE) {
            for (const InputGrabs::RawKeyEvent& kept : grabs.waitingKeys) {
                xcb_key_press_event_t key;
                std::memcpy(&key, kept.data(), sizeof key);
                key.event = top;
                key.child = XCB_NONE;
                xcb_send_event(connection, 0, top, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&key));
            }
            xcb_flush(connection);
        }
        grabs.waitingKeys.clear();
    }

    void Raise(QWidget* window) {
        Prune();
        InputGrabs& grabs = Grabs();
        grabs.shown.erase(std::remove(grabs.shown.begin(), grabs.shown.end(), window),
                          grabs.shown.end());
        grabs.shown.emplace_back(window);
        grabs.held = false;
        grabs.retries = 0;
        Grab();
    }

    // Forgets windows that are gone or hidden.
    static void Prune() {
        InputGrabs& grabs = Grabs();
        std::erase_if(grabs.watched, [](const QPointer<QWidget>& w) { return w.isNull(); });
        std::erase_if(grabs.shown,
                      [](const QPointer<QWidget>& w) { return w.isNull() || !w->isVisible(); });
    }

    void Grab() {
        Prune();
        InputGrabs& grabs = Grabs();
        if (grabs.shown.empty() || !OnX()) return;
        if (QApplication::activePopupWidget() != nullptr) return;  // it holds them for now
        const QWindow* window = grabs.shown.back()->windowHandle();
        grabs.held =
            window != nullptr && window->isExposed() && GrabInput(WindowId(grabs.shown.back()));
        if (grabs.held) {
            retry_.stop();
            SendWaitingKeys();
        } else if (!retry_.isActive()) {
            retry_.start(grabs.retries++ < QuickRetries ? QuickRetryMs : SlowRetryMs);
        }
    }

    QTimer retry_;
};

static_assert(sizeof(xcb_key_press_event_t) == std::tuple_size_v<InputGrabs::RawKeyEvent>);

InputHolders& Holders() {
    static auto* holders = new InputHolders;  // lives as long as the desktop connection
    return *holders;
}

}  // namespace

namespace {

// The names of the platform plugins Qt can find, as their metadata gives them, lower case.
std::vector<QString> PlatformNames(const char* pluginPath) {
    QStringList folders;
    for (const QString& folder : QCoreApplication::libraryPaths())
        folders << folder + "/platforms";
    const QString extra = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!extra.isEmpty()) folders << extra;
    if (pluginPath != nullptr) folders << QString::fromLocal8Bit(pluginPath);
    std::vector<QString> names;
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            if (!QLibrary::isLibrary(file.fileName())) continue;
            const QJsonObject data = QPluginLoader(file.absoluteFilePath()).metaData();
            for (const QJsonValue key : data.value("MetaData").toObject().value("Keys").toArray()) {
                const QString name = key.toString().toLower();
                if (std::find(names.begin(), names.end(), name) == names.end()) {
                    names.push_back(name);
                }
            }
        }
    }
    return names;
}

bool XReachable(const char* display) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool reached = connection != nullptr && xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

int destroyedElsewhere = 0;

// Sees the X server report that one of the program's top-level windows is gone, which only
// another program can have done: the window is destroyed here too, after the event, so
// that the program does not run on with nothing on the screen.
class DestructionWatch : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
        const xcb_window_t gone = static_cast<const xcb_destroy_notify_event_t*>(message)->window;
        for (const std::uint16_t number : LiveObjects(HandleKind::Window)) {
            const WindowData* data = Find(HWND{number});
            if (data->destroying || !data->widget || !data->widget->isWindow() ||
                data->widget->internalWinId() != gone)
                continue;
            ++destroyedElsewhere;
            const HWND window{number};
            QTimer::singleShot(0, [window] { DestroyWindow(window); });
        }
        return false;
    }
};

}  // namespace

void WatchForWindowsDestroyedElsewhere() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    static auto* watch = new DestructionWatch;  // lives as long as the desktop connection
    qApp->installNativeEventFilter(watch);
}

namespace {

QString& MissingPlatform() {
    static QString name;
    return name;
}

}  // namespace

namespace {

// Whether the Wayland compositor of the session answers on its socket: WAYLAND_DISPLAY is a
// socket's name in XDG_RUNTIME_DIR, or a full path.
bool WaylandReachable() {
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    const QByteArray path = name.startsWith('/') ? name : qgetenv("XDG_RUNTIME_DIR") + '/' + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const bool reached =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return reached;
}

}  // namespace

DesktopProblem DesktopCanStart(int argc, char** argv, DesktopNeeds needs) {
    // The platform Qt would take: the command line's -platform, else QT_QPA_PLATFORM, else
    // X. A list of platforms to fall back on is Qt's to try, once one of them exists.
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const char* display = nullptr;
    const char* pluginPath = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) platform = argv[i + 1];
        if (std::strcmp(argv[i], "-display") == 0) display = argv[i + 1];
        if (std::strcmp(argv[i], "-platformpluginpath") == 0) pluginPath = argv[i + 1];
    }
    if (platform.isEmpty()) {
        // Plain windows go to a Wayland desktop's compositor itself, X as Qt's fallback where
        // its Wayland platform is not installed.
        if (needs == DesktopNeeds::PlainWindows && OnWaylandDesktop() && WaylandReachable()) {
            qputenv("QT_QPA_PLATFORM", "wayland;xcb");
            return DesktopProblem::None;
        }
        // The layer holds the keyboard and pointer through X: it runs on X, on a Wayland
        // desktop through its X server.
        qputenv("QT_QPA_PLATFORM", "xcb");
        return XReachable(display) ? DesktopProblem::None : DesktopProblem::NoDisplay;
    }
    const QStringList choices = QString::fromLocal8Bit(platform).split(';', Qt::SkipEmptyParts);
    const std::vector<QString> known = PlatformNames(pluginPath);
    bool anyKnown = false;
    for (const QString& choice : choices) {
        const QString name = choice.section(':', 0, 0).toLower();
        anyKnown = anyKnown || std::find(known.begin(), known.end(), name) != known.end();
    }
    if (!anyKnown) {
        MissingPlatform() = QString::fromLocal8Bit(platform);
        return DesktopProblem::NoSuchPlatform;
    }
    if (choices.size() == 1 && choices.front().section(':', 0, 0).toLower() == "xcb") {
        return XReachable(display) ? DesktopProblem::None : DesktopProblem::NoDisplay;
    }
    return DesktopProblem::None;
}

std::string NoSuchPlatformText() {
    QStringList names;
    for (const QString& name : PlatformNames(nullptr))
        names << name;
    names.sort();
    return "Qt has no platform " + QuotedArgument(MissingPlatform().toStdString()) +
           " (this system has " + names.join(", ").toStdString() + ")";
}

void ShowPointerAsCounted(HWND window) {
    const WindowData* data = Find(window);
    if (data == nullptr || !data->widget || data->role != WindowRole::Ordinary ||
        !data->widget->isWindow())
        return;
    if (Desktop().cursorCount < 0) {
        data->widget->setCursor(Qt::BlankCursor);
    } else if (const auto* cursor = Find<CursorData>(data->classCursor)) {
        data->widget->setCursor(cursor->cursor);
    } else {
        data->widget->unsetCursor();
    }
}

void HoldInputWhileShown(QWidget* window) {
    Holders().Add(window);
}

bool InputHeldFor(const QWidget* window) {
    return Holders().HeldFor(window);
}

void KeepAboveInputHolder(QWidget* window) {
    if (!Holders().AnyShown()) return;
    window->setWindowFlags(window->windowFlags() | TopMostFlags);
    Holders().Add(window);
}

}  // namespace detail

bool HoldsInput(HWND window) {
    const detail::WindowData* data = detail::Find(window);
    return data != nullptr && data->widget && detail::InputHeldFor(data->widget);
}

bool OnWaylandDesktop() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool InputCanBeHeld() {
    // On a Wayland desktop the X server reaches only the programs that speak X to it.
    return QGuiApplication::platformName() == QLatin1String("xcb") && !OnWaylandDesktop();
}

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

int WindowsDestroyedElsewhere() {
    return detail::destroyedElsewhere;
}

int ShowCursor(bool show) {
    int& count = detail::Desktop().cursorCount;
    const bool wasShown = count >= 0;
    count += show ? 1 : -1;
    if ((count >= 0) != wasShown) {
        for (const std::uint16_t number : detail::LiveObjects(HandleKind::Window)) {
            detail::ShowPointerAsCounted(HWND{number});
        }
    }
    return count;
}

}  // namespace platform
