// Window classes, windows over Qt widgets, their input as messages, and timers.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <map>
#include <utility>

#include "platform/ui/objects.h"

namespace platform {
namespace detail {
namespace {

std::map<std::string, WNDCLASS>& Classes() {
    return Desktop().classes;
}

LPARAM PointWord(QPointF point) {
    return MakeLong(static_cast<std::uint16_t>(static_cast<std::int16_t>(point.x())),
                    static_cast<std::uint16_t>(static_cast<std::int16_t>(point.y())));
}

WPARAM VirtualKey(const QKeyEvent& event) {
    const int key = event.key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<WPARAM>(key);  // Qt's codes for these are their ASCII codes
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<WPARAM>(VK_F1 + key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Delete:
            return VK_DELETE;
        default:
            return VK_OTHER;
    }
}

// Puts the client area on an image of its size, black, and drawn by Qt, unless it is on one.
void DrawInTheProgram(WindowData& window);

}  // namespace

// The Qt widget of a window: it shows the window's image and turns input into messages.
class WindowWidget : public QWidget {
  public:
    WindowWidget(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Repaints a rectangle of the client area from the image.
    void ShowClientArea(const QRect& area) { update(area.translated(0, ClientTop())); }

    // How far down the client area starts: below the menu bar, if any.
    int ClientTop() const { return bar_ != nullptr ? bar_->sizeHint().height() : 0; }

    // Shows a menu bar above the client area, or none.
    void SetMenuBar(QMenuBar* bar) {
        // Qt paints the bar: the window's client area goes onto an image it paints too.
        if (WindowData* data = Find(window_); data != nullptr && bar != nullptr) {
            DrawInTheProgram(*data);
        }
        delete bar_;
        bar_ = bar;
        if (bar_ != nullptr) bar_->show();
        FitClientArea();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (const WindowData* data = Find(window_); data != nullptr && !data->image.isNull()) {
            QPainter(this).drawImage(0, ClientTop(), data->image);
        }
    }
    void resizeEvent(QResizeEvent*) override { FitClientArea(); }
    void keyPressEvent(QKeyEvent* event) override {
        QueueMessage(window_, WM_KEYDOWN, VirtualKey(*event), 1);
        const std::string bytes = ToCp1256(event->text());
        for (const char byte : bytes) {
            if (static_cast<unsigned char>(byte) >= 0x20) {
                QueueMessage(window_, WM_CHAR, static_cast<unsigned char>(byte), 1);
            }
        }
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        QueueMessage(window_, WM_KEYUP, VirtualKey(*event), 1);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QueueMessage(window_, WM_MOUSEMOVE, 0, ClientPoint(event->position()));
    }
    void mousePressEvent(QMouseEvent* event) override {
        QueueMessage(window_, ButtonMessage(event->button(), true), 0,
                     ClientPoint(event->position()));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QueueMessage(window_, ButtonMessage(event->button(), false), 0,
                     ClientPoint(event->position()));
    }
    // On X the wheel is two more buttons, which Qt hands on as turns of the wheel.
    void wheelEvent(QWheelEvent* event) override {
        const QPoint turn = event->angleDelta();
        const int notches = turn.y() != 0 ? turn.y() : turn.x();  // a sideways wheel too
        if (notches == 0) return;  // a touchpad's scroll starting or ending
        QueueMessage(window_, WM_MOUSEWHEEL,
                     static_cast<std::uint16_t>(static_cast<std::int16_t>(notches)),
                     ClientPoint(event->position()));
    }
    void closeEvent(QCloseEvent* event) override {
        // Only the procedure closes a window: the frame's close button asks it to.
        event->ignore();
        QueueMessage(window_, WM_CLOSE, 0, 0);
    }

  public:
    // The menu bar across the top, the client area's image below it.
    void FitClientArea() {
        const int top = ClientTop();
        if (bar_ != nullptr) bar_->setGeometry(0, 0, width(), top);
        WindowData* data = Find(window_);
        const QSize client(width(), std::max(0, height() - top));
        if (data == nullptr || data->surface->Size() == client) return;
        data->surface->Resize(client);
        data->needsPaint = true;  // the new part is erased like a newly shown window
        QueueMessage(window_, WM_SIZE, 0,
                     MakeLong(static_cast<std::uint16_t>(client.width()),
                              static_cast<std::uint16_t>(client.height())));
        update();
    }

  private:
    LPARAM ClientPoint(QPointF point) const { return PointWord(point - QPointF(0, ClientTop())); }

    static UINT ButtonMessage(Qt::MouseButton button, bool down) {
        switch (button) {
            case Qt::RightButton:
                return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
            case Qt::MiddleButton:
                return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
            default:
                return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        }
    }

    HWND window_;
    QMenuBar* bar_ = nullptr;
};

namespace {

// The image surface of an ordinary window, its changes shown by the window's widget.
std::unique_ptr<DrawingSurface> ImageSurfaceOf(WindowData& window) {
    const QPointer<WindowWidget> widget = static_cast<WindowWidget*>(window.widget.data());
    return std::make_unique<ImageSurface>(window.image, [widget](const QRect& changed) {
        if (widget) widget->ShowClientArea(changed);
    });
}

void DrawInTheProgram(WindowData& window) {
    if (window.surface->Pixels() != nullptr) return;
    const QSize size = window.surface->Size();
    window.image = QImage(size, QImage::Format_RGB32);
    window.image.fill(Qt::black);
    window.surface = ImageSurfaceOf(window);
    window.needsPaint = true;
    if (window.widget) {
        window.widget->setUpdatesEnabled(true);
        window.widget->update();
    }
}

}  // namespace

void ShowChanges(HWND window, const QRect& changed) {
    WindowData* data = Find(window);
    if (data == nullptr || !data->widget || changed.isEmpty()) return;
    data->surface->Show(changed);
}

QPoint ClientOrigin(HWND window) {
    const WindowData* data = Find(window);
    if (data == nullptr || !data->widget) return {};
    const int top = data->role == WindowRole::Ordinary
                        ? static_cast<const WindowWidget*>(data->widget.data())->ClientTop()
                        : 0;
    return data->widget->mapToGlobal(QPoint(0, top));
}

void FitClientArea(HWND window) {
    const WindowData* data = Find(window);
    if (data != nullptr && data->widget && data->role == WindowRole::Ordinary) {
        static_cast<WindowWidget*>(data->widget.data())->FitClientArea();
    }
}

void SetMenuBar(HWND window, QMenuBar* bar) {
    static_cast<WindowWidget*>(Find(window)->widget.data())->SetMenuBar(bar);
}

// A dialog or a control is drawn by Qt: the image of its window stays empty.
WindowData::WindowData() : surface(std::make_unique<ImageSurface>(image)) {}
WindowData::~WindowData() = default;

int TimerInterval(HWND window, UINT id) {
    const WindowData* data = Find(window);
    if (data == nullptr) return -1;
    const auto found = data->timers.find(id);
    return found != data->timers.end() ? found->second->interval() : -1;
}

void KillTimersOf(HWND window) {
    if (WindowData* data = Find(window)) data->timers.clear();
}

}  // namespace detail

bool RegisterClass(const WNDCLASS* windowClass) {
    if (windowClass == nullptr || windowClass->className == nullptr ||
        windowClass->procedure == nullptr)
        return false;
    return detail::Classes()
        .emplace(detail::FoldedName(windowClass->className), *windowClass)
        .second;
}

HWND CreateWindowEx(DWORD extendedStyle, const char* className, const char* title, DWORD style,
                    int x, int y, int width, int height, HWND parent, HINSTANCE,
                    LPARAM createParameter) {
    if (className == nullptr || QApplication::instance() == nullptr) return HWND{};
    const auto found = detail::Classes().find(detail::FoldedName(className));
    if (found == detail::Classes().end()) return HWND{};
    detail::WindowData* parentData = detail::Find(parent);
    if ((style & WS_CHILD) != 0 && parentData == nullptr) return HWND{};

    auto data = std::make_unique<detail::WindowData>();
    data->className = found->second.className;
    data->procedure = found->second.procedure;
    data->background = found->second.background;
    data->style = style;
    data->extendedStyle = extendedStyle;
    data->parent = parent;
    detail::WindowData* window = data.get();
    const HWND handle = detail::Add<HandleKind::Window>(std::move(data));
    if (!handle) return HWND{};

    QWidget* parentWidget =
        (style & WS_CHILD) != 0 && parentData != nullptr ? parentData->widget.data() : nullptr;
    // A framed top-level window that cannot be resized: no maximise button either.
    const bool fixedFrame = (style & WS_CHILD) == 0 && (style & WS_CAPTION) == WS_CAPTION &&
                            (style & WS_THICKFRAME) == 0;
    // Qt paints a child window into its parent: the parent's client area goes onto an image.
    if (parentWidget != nullptr) detail::DrawInTheProgram(*parentData);
    auto* widget = new detail::WindowWidget(handle, parentWidget);
    window->widget = widget;
    detail::SetHandle(widget, handle);
    if (title != nullptr) widget->setWindowTitle(detail::ToQString(title));
    if ((style & WS_CHILD) == 0) {
        Qt::WindowFlags flags = Qt::Window;
        if ((style & WS_POPUP) != 0 && (style & WS_CAPTION) != WS_CAPTION) {
            flags |= Qt::FramelessWindowHint;
        }
        if (fixedFrame) {
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
            if ((style & WS_MINIMIZEBOX) != 0) flags |= Qt::WindowMinimizeButtonHint;
        }
        if ((extendedStyle & WS_EX_TOPMOST) != 0) {
            flags |= detail::TopMostFlags;
            detail::HoldInputWhileShown(widget);
        }
        widget->setWindowFlags(flags);
    }
    if (x == CW_USEDEFAULT || width == CW_USEDEFAULT) {
        // A default width takes the default height with it, whatever height is given.
        const bool defaultSize = width == CW_USEDEFAULT;
        widget->resize(defaultSize ? 640 : width,
                       defaultSize || height == CW_USEDEFAULT ? 480 : height);
    } else {
        widget->setGeometry(x, y, width, height);
    }
    if (fixedFrame) widget->setFixedSize(widget->size());
    // A plain top-level window is drawn on the screen's own surface where it has one; the
    // others, and every window elsewhere, are drawn on an image here.
    std::unique_ptr<detail::DrawingSurface> screen =
        (style & WS_CHILD) == 0 && found->second.menuName == nullptr
            ? detail::MakeScreenSurface(*window, widget->size())
            : nullptr;
    if (screen != nullptr) {
        window->surface = std::move(screen);
    } else {
        window->image = QImage(widget->size(), QImage::Format_RGB32);
        window->image.fill(Qt::black);
        window->surface = detail::ImageSurfaceOf(*window);
    }
    if (const auto* icon = detail::Find<detail::IconData>(found->second.icon)) {
        widget->setWindowIcon(icon->icon);
    }
    window->classCursor = found->second.cursor;
    detail::ShowPointerAsCounted(handle);
    if ((style & WS_CHILD) == 0 && found->second.menuName != nullptr) {
        SetMenu(handle, LoadMenu(found->second.instance, found->second.menuName));
    }

    if (SendMessage(handle, WM_CREATE, 0, createParameter) == -1) {
        DestroyWindow(handle);
        return HWND{};
    }
    if ((style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOW);
    return handle;
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HINSTANCE instance, LPARAM createParameter) {
    return CreateWindowEx(0, className, title, style, x, y, width, height, parent, instance,
                          createParameter);
}

bool DestroyWindow(HWND window) {
    detail::WindowData* data = detail::Find(window);
    if (data == nullptr || data->destroying) return false;
    data->destroying = true;
    if (data->modalDone != nullptr) *data->modalDone = true;  // its modal loop ends with it
    SendMessage(window, WM_DESTROY, 0, 0);
    // Children go with their parent.
    const std::set<std::uint16_t> windows = detail::LiveObjects(HandleKind::Window);
    for (const std::uint16_t number : windows) {
        const detail::WindowData* child = detail::Find(HWND{number});
        if (child != nullptr && child->parent == window) DestroyWindow(HWND{number});
    }
    detail::KillTimersOf(window);
    detail::ForgetMessages(window);
    if (data->widget) {
        data->widget->hide();
        data->widget->deleteLater();
    }
    detail::RemoveObject(HandleKind::Menu, data->menu.value);
    detail::RemoveObject(HandleKind::Window, window.value);
    return true;
}

bool IsWindow(HWND window) {
    return detail::Find(window) != nullptr;
}

bool ShowWindow(HWND window, int command) {
    detail::WindowData* data = detail::Find(window);
    if (data == nullptr || !data->widget) return false;
    const bool wasVisible = data->widget->isVisible();
    if (command == SW_HIDE) {
        data->widget->hide();
        data->style &= ~DWORD{WS_VISIBLE};
    } else {
        if (command == SW_RESTORE && data->widget->isMinimized()) {
            data->widget->setWindowState(data->widget->windowState() & ~Qt::WindowMinimized);
        }
        data->widget->show();
        data->style |= WS_VISIBLE;
        if (!wasVisible) data->needsPaint = true;
        // Showing a top-level window makes it the active one, as the old desktop did, so that
        // its keys and its menu's Alt keys reach it even where no window manager gives focus.
        if (data->widget->isWindow()) data->widget->activateWindow();
    }
    return wasVisible;
}

bool UpdateWindow(HWND window) {
    detail::WindowData* data = detail::Find(window);
    if (data == nullptr) return false;
    if (data->needsPaint) {
        data->needsPaint = false;
        if (const HDC context = GetDC(window)) {
            SendMessage(window, WM_ERASEBKGND, context.value, 0);
            ReleaseDC(window, context);
        }
        SendMessage(window, WM_PAINT, 0, 0);
    }
    return true;
}

bool GetClientRect(HWND window, RECT* rect) {
    const detail::WindowData* data = detail::Find(window);
    if (data == nullptr || rect == nullptr) return false;
    const QSize size = data->surface->Size();
    *rect = {0, 0, static_cast<std::int16_t>(size.width()),
             static_cast<std::int16_t>(size.height())};
    return true;
}

bool InvalidateRect(HWND window, const RECT*, bool) {
    detail::WindowData* data = detail::Find(window);
    if (data == nullptr) return false;
    data->needsPaint = true;
    return true;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_ERASEBKGND: {
            const detail::WindowData* data = detail::Find(window);
            if (data == nullptr || !data->background) return 0;
            RECT client;
            GetClientRect(window, &client);
            FillRect(DeviceContextOf(wParam), &client, data->background);
            return 1;
        }
        default:
            return 0;
    }
}

UINT SetTimer(HWND window, UINT id, UINT periodMs, void*) {
    detail::WindowData* data = detail::Find(window);
    if (data == nullptr || id == 0 || !data->widget) return 0;
    std::unique_ptr<QTimer>& timer = data->timers[id];
    if (timer == nullptr) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout,
                         [window, id] { detail::QueueMessage(window, WM_TIMER, id, 0); });
    }
    // A zero period would have Qt spin the processor; the shortest period stands in.
    timer->start(std::max<int>(periodMs, MinimumTimerPeriod));
    return id;
}

bool KillTimer(HWND window, UINT id) {
    detail::WindowData* data = detail::Find(window);
    if (data == nullptr || data->timers.erase(id) == 0) return false;
    detail::ForgetTimerMessage(window, id);
    return true;
}

}  // namespace platform
