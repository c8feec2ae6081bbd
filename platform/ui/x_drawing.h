// Windows whose client area the X server holds, and bitmaps it keeps a copy of: the fast path
// for drawing on an X screen. Internal to the layer.
//
// Such a window has no image in the program. Its background is the window's own (the server
// fills what is exposed, and the window is asked to paint), a block copied from a bitmap is a
// CopyArea from that bitmap's server pixmap, a fill is the server's. Text is drawn here and
// sent; what a context has drawn it can read back without asking the server, from the bitmap
// it last copied in and the text it drew over it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/ui.h"

struct xcb_connection_t;

namespace platform::detail {

struct BitmapData;
struct ContextData;
struct WindowData;

// A connection the layer draws through, shared by the windows and pixmaps on it. Nothing is
// sent once it is no longer open.
struct XDisplay {
    xcb_connection_t* connection = nullptr;
    bool open = true;
    std::vector<std::uint32_t> rows;  // pixels on their way to the server, kept between puts
};

// The X window a window's client area is drawn in.
struct XSurface {
    XSurface() = default;
    XSurface(const XSurface&) = delete;
    XSurface& operator=(const XSurface&) = delete;
    ~XSurface();

    std::shared_ptr<XDisplay> display;
    std::uint32_t window = 0;
    std::uint32_t context = 0;  // a graphics context of the window's depth
    std::uint8_t depth = 0;
    bool foreign = false;  // another program's window, on a connection the layer does not own
    std::optional<std::uint32_t> background;  // the pixel the server fills exposed parts with

    // What the window shows, so that a part the server exposes is put back at once: a block
    // of one bitmap as the bitmap is now (where `shownPart` says it still shows), the
    // background elsewhere, and what the layer cannot draw again, which the window paints.
    HBITMAP shownBitmap;
    QRect shownBlock;
    QPoint shownOrigin;  // where the block lies in the bitmap
    QRegion shownPart;
    QRegion unknown;
    std::unique_ptr<QAbstractNativeEventFilter> exposeWatch;  // on Qt's connection only
};

// A bitmap's copy on the server, for copies into the windows there.
struct XPixmap {
    XPixmap() = default;
    XPixmap(const XPixmap&) = delete;
    XPixmap& operator=(const XPixmap&) = delete;
    ~XPixmap();

    std::shared_ptr<XDisplay> display;
    std::uint32_t pixmap = 0;
    std::uint8_t depth = 0;
    QRect stale;  // drawn in the program since it was last sent
};

// Gives a new top-level window on Qt's X screen its surface, when the screen takes the
// program's pixels; false leaves the window on its image.
bool DrawOnXServer(WindowData& window);
// Moves a window back onto an image in the program (black, to be painted), as a menu bar or
// a child window needs: Qt paints those.
void LeaveXServer(WindowData& window);

// Sends what was drawn on the surface on its way.
void XShow(XSurface& surface);
// The surface of the context's window, or null when the window is drawn on its image.
XSurface* XSurfaceOf(const ContextData& context);
// The drawing on a context whose window the server holds.
void XCopyFromBitmap(ContextData& to, const QRect& block, HBITMAP from, QPoint sourceOrigin);
void XCopyWithinWindow(ContextData& context, const QRect& block, QPoint sourceOrigin);
void XFill(ContextData& context, const QRect& rect, QColor color);
// The program's copy of a part of the window, to draw text on; XSend then sends what changed.
QImage& XPatch(ContextData& context, const QRect& area, QPoint& origin);
void XSend(ContextData& context, const QRect& changed);
// Reads back a block of the window into `into` at `at`; what the window does not hold reads
// as black.
void XReadBack(ContextData& context, const QRect& block, QImage& into, QPoint at);
// Notes that a block of the window was read back whole into a bitmap at `at`: it shows that
// bitmap there now.
void XReadBackInto(ContextData& context, const QRect& block, HBITMAP into, QPoint at);
// Puts back an exposed part of the window from what it showed; false where the window's
// procedure has to paint it.
bool XRepaint(WindowData& window, const QRegion& exposed);

}  // namespace platform::detail
