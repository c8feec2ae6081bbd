// Where windows are: their rectangles on the desktop, moving and sizing them, and their place
// among the others.
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/ui/objects.h"

namespace platform {
namespace detail {
namespace {

RECT ToRECT(const QRect& rect) {
    auto word = [](int value) {
        return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
    };
    return {word(rect.left()), word(rect.top()), word(rect.left() + rect.width()),
            word(rect.top() + rect.height())};
}

// What the frame (title bar and borders) adds to a top-level window's size. Nothing where no
// window manager draws frames, or before the window first shows.
QSize FrameExtent(const QWidget& widget) {
    if (!widget.isWindow()) return {0, 0};
    return widget.frameGeometry().size() - widget.size();
}

// Puts a top-level window above the ordinary ones (or back among them) and keeps it shown.
void SetStaysOnTop(QWidget& widget, bool onTop) {
    if (widget.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    const Qt::WindowFlags flags = widget.windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (QWindow* window = widget.windowHandle()) {
        // Told to the window it has: setting the widget's flags would make it a new one, and
        // the old one's end would read as the window destroyed by another program.
        widget.overrideWindowFlags(flags);
        window->setFlags(flags);
        return;
    }
    widget.setWindowFlags(flags);
}

}  // namespace

QPoint KeepOnScreen(QPoint at, QSize size) {
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return at;
    const QRect area = screen->availableGeometry();
    const int x =
        std::max(area.left(), std::min(at.x(), area.left() + area.width() - size.width()));
    const int y =
        std::max(area.top(), std::min(at.y(), area.top() + area.height() - size.height()));
    return {x, y};
}

}  // namespace detail

bool GetWindowRect(HWND window, RECT* rect) {
    const detail::WindowData* data = detail::Find(window);
    if (data == nullptr || !data->widget || rect == nullptr) return false;
    const QWidget& widget = *data->widget;
    *rect =
        detail::ToRECT(widget.isWindow() ? widget.frameGeometry()
                                         : QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
    return true;
}

bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint) {
    detail::WindowData* data = detail::Find(window);
    if (data == nullptr || !data->widget || width < 0 || height < 0) return false;
    QWidget& widget = *data->widget;
    const QSize frame = detail::FrameExtent(widget);
    const QSize size(std::max(0, width - frame.width()), std::max(0, height - frame.height()));
    // A dialog keeps whatever size it is given; a person cannot drag it to another.
    if (data->role == detail::WindowRole::Dialog) widget.setFixedSize(size);
    widget.resize(size);
    widget.move(x, y);  // a top-level window's position is its frame's
    detail::FitClientArea(window);
    if (repaint) widget.update();
    return true;
}

bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    detail::WindowData* data = detail::Find(window);
    if (data == nullptr || !data->widget) return false;
    QWidget& widget = *data->widget;
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        RECT now;
        GetWindowRect(window, &now);
        QPoint at = widget.isWindow() ? QPoint(now.left, now.top) : widget.pos();
        QSize size(now.right - now.left, now.bottom - now.top);
        if ((flags & SWP_NOMOVE) == 0) at = {x, y};
        if ((flags & SWP_NOSIZE) == 0) size = {width, height};
        MoveWindow(window, at.x(), at.y(), size.width(), size.height(), true);
    }
    if ((flags & SWP_NOZORDER) == 0) {
        if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
            if (widget.isWindow()) detail::SetStaysOnTop(widget, insertAfter == HWND_TOPMOST);
            widget.raise();
        } else if (insertAfter == HWND_BOTTOM) {
            widget.lower();
        } else if (insertAfter == HWND_TOP) {
            widget.raise();
        } else if (const detail::WindowData* other = detail::Find(insertAfter)) {
            if (other->widget) widget.stackUnder(other->widget);
        }
    }
    if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(window, SW_SHOW);
    if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(window, SW_HIDE);
    const bool toTop = insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST;
    if ((flags & (SWP_NOACTIVATE | SWP_NOZORDER)) == 0 && toTop && widget.isWindow() &&
        widget.isVisible()) {
        widget.activateWindow();
    }
    return true;
}

}  // namespace platform
