// The fast path for windows on an X screen: the server holds the client area, and a bitmap
// copied into it lives in a server pixmap, sent once and again only where it changed.
#include "platform/ui/x_drawing.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/ui/objects.h"

namespace platform::detail {
namespace {

// Whether the window's visual takes the program's 32-bit pixels as they are: true colour,
// 24 or 32 bits deep, red, green and blue in the usual places, 32 bits a pixel, low byte
// first.
bool TakesProgramPixels(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    if (attributes == nullptr) return false;
    const xcb_visualid_t visual = attributes->visual;
    std::free(attributes);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem != 0;
         xcb_format_next(&format)) {
        if (format.data->depth == depth && format.data->bits_per_pixel != 32) return false;
    }
    bool fits = false;
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem != 0; xcb_screen_next(&screen)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem != 0;
             xcb_depth_next(&depths)) {
            for (auto type = xcb_depth_visuals_iterator(depths.data); type.rem != 0;
                 xcb_visualtype_next(&type)) {
                if (type.data->visual_id != visual) continue;
                fits = type.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       (depth == 24 || depth == 32) && type.data->red_mask == 0xFF0000 &&
                       type.data->green_mask == 0x00FF00 && type.data->blue_mask == 0x0000FF;
            }
        }
    }
    return fits;
}

std::uint32_t PixelOf(QColor color) {
    return color.rgb() & 0xFFFFFFu;
}

// Qt's own connection, closed for the layer when the application goes.
const std::shared_ptr<XDisplay>& QtDisplay() {
    static std::shared_ptr<XDisplay> display;
    if (display == nullptr) {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        display = std::make_shared<XDisplay>();
        display->connection = x11 != nullptr ? x11->connection() : nullptr;
        display->open = display->connection != nullptr;
        qAddPostRoutine([] {
            display->open = false;
            display.reset();
        });
    }
    return display;
}

// Makes the surface for an X window of the given depth; null when its colours do not fit.
std::unique_ptr<XSurface> MakeSurface(const std::shared_ptr<XDisplay>& display,
                                      xcb_window_t window) {
    xcb_connection_t* connection = display->connection;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (geometry == nullptr) return nullptr;
    const std::uint8_t depth = geometry->depth;
    std::free(geometry);
    if (!TakesProgramPixels(connection, window, depth)) return nullptr;
    auto surface = std::make_unique<XSurface>();
    surface->display = display;
    surface->window = window;
    surface->depth = depth;
    surface->context = xcb_generate_id(connection);
    // No expose events for copies: the layer reads nothing back that way.
    const std::uint32_t values[] = {0, 0};
    xcb_create_gc(connection, surface->context, window,
                  XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
    return surface;
}

// Sends a block of an image to a drawable, in bands the request size allows. Rows of a block
// as wide as the image go straight from it; others are gathered in the display's buffer.
void SendPixels(XDisplay& display, xcb_drawable_t drawable, xcb_gcontext_t context,
                std::uint8_t depth, const QImage& image, QRect block, QPoint to) {
    block &= image.rect();
    if (block.isEmpty()) return;
    xcb_connection_t* connection = display.connection;
    const auto width = static_cast<std::size_t>(block.width());
    const std::uint32_t maxBytes = xcb_get_maximum_request_length(connection) * 4 - 64;
    const int bandRows = std::max(1, static_cast<int>(maxBytes / (width * 4)));
    const bool whole =
        block.width() == image.width() && image.bytesPerLine() == qsizetype{block.width()} * 4;
    for (int top = block.top(); top <= block.bottom(); top += bandRows) {
        const int rows = std::min(bandRows, block.bottom() + 1 - top);
        const std::size_t count = width * static_cast<std::size_t>(rows);
        const std::uint8_t* data = image.constScanLine(top);
        if (!whole) {
            if (display.rows.size() < count) display.rows.resize(count);
            for (int row = 0; row < rows; ++row) {
                std::memcpy(&display.rows[width * static_cast<std::size_t>(row)],
                            image.constScanLine(top + row) + std::ptrdiff_t{block.left()} * 4,
                            width * 4);
            }
            data = reinterpret_cast<const std::uint8_t*>(display.rows.data());
        }
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, context,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows),
                      static_cast<std::int16_t>(to.x()),
                      static_cast<std::int16_t>(to.y() + top - block.top()), 0, depth,
                      static_cast<std::uint32_t>(count * 4), data);
    }
}

void SetForeground(XSurface& surface, std::uint32_t pixel) {
    xcb_change_gc(surface.display->connection, surface.context, XCB_GC_FOREGROUND, &pixel);
}

// The bitmap's pixmap on the surface's server, made and sent where it is missing or stale.
xcb_pixmap_t PixmapFor(BitmapData& bitmap, XSurface& surface) {
    std::unique_ptr<XPixmap>& copy = bitmap.server;
    if (copy != nullptr && (copy->display != surface.display || copy->depth != surface.depth)) {
        copy.reset();
    }
    xcb_connection_t* connection = surface.display->connection;
    if (copy == nullptr) {
        copy = std::make_unique<XPixmap>();
        copy->display = surface.display;
        copy->depth = surface.depth;
        copy->pixmap = xcb_generate_id(connection);
        xcb_create_pixmap(connection, surface.depth, copy->pixmap, surface.window,
                          static_cast<std::uint16_t>(bitmap.image.width()),
                          static_cast<std::uint16_t>(bitmap.image.height()));
        copy->stale = bitmap.image.rect();
    }
    if (!copy->stale.isEmpty()) {
        SendPixels(*surface.display, copy->pixmap, surface.context, surface.depth, bitmap.image,
                   copy->stale, copy->stale.topLeft());
        copy->stale = QRect();
    }
    return copy->pixmap;
}

// The window shows a block of a bitmap now; what the previous one still showed outside it is
// no longer known.
void Shows(XSurface& surface, HBITMAP bitmap, const QRect& block, QPoint origin) {
    surface.unknown += surface.shownPart.subtracted(block);
    surface.unknown -= block;
    surface.shownPart = block;
    surface.shownBitmap = bitmap;
    surface.shownBlock = block;
    surface.shownOrigin = origin;
}

// Something else is drawn over a part of the window: the background again, or what only the
// window's procedure can draw again.
void Covers(XSurface& surface, const QRect& part, bool withBackground) {
    surface.shownPart -= part;
    if (withBackground) {
        surface.unknown -= part;
    } else {
        surface.unknown += part;
    }
}

// Asks the server for a block of the window. Only a block wholly on the screen of a window
// that shows can be read; false for any other.
bool ReadFromServer(const XSurface& surface, const QRect& block, QImage& into, QPoint at) {
    xcb_connection_t* connection = surface.display->connection;
    xcb_generic_error_t* error = nullptr;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, surface.window,
                      static_cast<std::int16_t>(block.x()), static_cast<std::int16_t>(block.y()),
                      static_cast<std::uint16_t>(block.width()),
                      static_cast<std::uint16_t>(block.height()), ~0u),
        &error);
    std::free(error);
    if (reply == nullptr) return false;
    const std::uint8_t* data = xcb_get_image_data(reply);
    const auto rowBytes = static_cast<std::size_t>(block.width()) * 4;
    const bool complete =
        static_cast<std::size_t>(xcb_get_image_data_length(reply)) >= rowBytes * block.height();
    for (int row = 0; complete && row < block.height(); ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(into.scanLine(at.y() + row)) + at.x();
        std::memcpy(line, data + rowBytes * static_cast<std::size_t>(row), rowBytes);
        for (int i = 0; i < block.width(); ++i)
            line[i] |= 0xFF000000u;
    }
    std::free(reply);
    return complete;
}

// Puts the window's exposed parts back, or has it painted where they cannot be: the server has
// filled them with the background, and what was drawn there is gone.
void PutBack(HWND window, const QRegion& exposed) {
    WindowData* data = Find(window);
    if (data != nullptr && !XRepaint(*data, exposed)) data->needsPaint = true;
}

// Takes the exposures of a window on Qt's connection.
class ExposeWatch : public QAbstractNativeEventFilter {
  public:
    // A window the window manager leaves alone is mapped before anything drawn after its
    // showing, so its first exposure only repeats the background; another's is the first
    // moment its drawing can stay.
    ExposeWatch(HWND window, xcb_window_t id, bool firstRepeatsBackground)
        : window_(window), id_(id), skipFirst_(firstRepeatsBackground) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_EXPOSE) return false;
        const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
        if (expose->window != id_) return false;
        exposed_ += QRect(expose->x, expose->y, expose->width, expose->height);
        if (expose->count != 0) return false;  // more of the same exposure follows
        const QRegion exposed = std::exchange(exposed_, QRegion());
        if (std::exchange(skipFirst_, false)) return false;
        PutBack(window_, exposed);
        return false;
    }

  private:
    HWND window_;
    xcb_window_t id_;
    bool skipFirst_;
    QRegion exposed_;
};

// The class's brush is the window's background; a brush that fills nothing leaves none.
void TakeBackground(const WindowData& window, XSurface& surface) {
    const BrushData* brush = Find(window.background);
    if (brush == nullptr || brush->color.alpha() == 0) return;
    const std::uint32_t pixel = PixelOf(brush->color);
    xcb_change_window_attributes(surface.display->connection, surface.window, XCB_CW_BACK_PIXEL,
                                 &pixel);
    surface.background = pixel;
}

// Puts the window on a surface: no image in the program, and no painting by Qt, which would
// keep a backing image of the window's size.
void Attach(WindowData& window, std::unique_ptr<XSurface> surface) {
    window.clientSize = window.image.isNull() ? window.clientSize : window.image.size();
    window.image = QImage();
    window.server = std::move(surface);
    if (window.widget) window.widget->setUpdatesEnabled(false);
}

}  // namespace

XSurface::~XSurface() {
    if (display == nullptr || !display->open) return;
    xcb_free_gc(display->connection, context);
    if (foreign) {
        // Its connection is the host's, which it may close once the window is gone.
        xcb_flush(display->connection);
        display->open = false;
    }
}

XPixmap::~XPixmap() {
    if (display != nullptr && display->open) xcb_free_pixmap(display->connection, pixmap);
}

bool DrawOnXServer(WindowData& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.widget) return false;
    const std::shared_ptr<XDisplay>& display = QtDisplay();
    if (display == nullptr || !display->open) return false;
    const auto id = static_cast<xcb_window_t>(window.widget->winId());
    std::unique_ptr<XSurface> surface = MakeSurface(display, id);
    if (surface == nullptr) return false;
    TakeBackground(window, *surface);
    const bool unmanaged = window.widget->windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
    surface->exposeWatch = std::make_unique<ExposeWatch>(HandleOf(window.widget), id, unmanaged);
    QCoreApplication::instance()->installNativeEventFilter(surface->exposeWatch.get());
    Attach(window, std::move(surface));
    return true;
}

void LeaveXServer(WindowData& window) {
    if (window.server == nullptr) return;
    window.server.reset();
    window.image = QImage(window.clientSize, QImage::Format_RGB32);
    window.image.fill(Qt::black);
    window.needsPaint = true;
    if (window.widget) {
        window.widget->setUpdatesEnabled(true);
        window.widget->update();
    }
}

void XShow(XSurface& surface) {
    if (surface.display->open) xcb_flush(surface.display->connection);
}

XSurface* XSurfaceOf(const ContextData& context) {
    if (!context.window) return nullptr;
    const WindowData* window = Find(context.window);
    return window != nullptr ? window->server.get() : nullptr;
}

void XCopyFromBitmap(ContextData& to, const QRect& block, HBITMAP from, QPoint sourceOrigin) {
    XSurface* surface = XSurfaceOf(to);
    BitmapData* bitmap = Find(from);
    if (surface == nullptr || bitmap == nullptr) return;
    const xcb_pixmap_t pixmap = PixmapFor(*bitmap, *surface);
    xcb_copy_area(surface->display->connection, pixmap, surface->window, surface->context,
                  static_cast<std::int16_t>(sourceOrigin.x()),
                  static_cast<std::int16_t>(sourceOrigin.y()), static_cast<std::int16_t>(block.x()),
                  static_cast<std::int16_t>(block.y()), static_cast<std::uint16_t>(block.width()),
                  static_cast<std::uint16_t>(block.height()));
    const QRect overlap = block & to.patchArea;
    if (!overlap.isEmpty()) {
        QPainter painter(&to.patch);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(overlap.topLeft() - to.patchArea.topLeft(), bitmap->image,
                          overlap.translated(sourceOrigin - block.topLeft()));
    }
    to.copiedFrom = from;
    to.copiedTo = block;
    to.copiedOrigin = sourceOrigin;
    Shows(*surface, from, block, sourceOrigin);
    Touch(to, block);
}

void XCopyWithinWindow(ContextData& context, const QRect& block, QPoint sourceOrigin) {
    XSurface* surface = XSurfaceOf(context);
    if (surface == nullptr) return;
    xcb_copy_area(surface->display->connection, surface->window, surface->window, surface->context,
                  static_cast<std::int16_t>(sourceOrigin.x()),
                  static_cast<std::int16_t>(sourceOrigin.y()), static_cast<std::int16_t>(block.x()),
                  static_cast<std::int16_t>(block.y()), static_cast<std::uint16_t>(block.width()),
                  static_cast<std::uint16_t>(block.height()));
    Covers(*surface, block, false);
    // What this context knew of the window may have moved under it.
    context.patch = QImage();
    context.patchArea = QRect();
    context.copiedFrom = HBITMAP{};
    Touch(context, block);
}

void XFill(ContextData& context, const QRect& rect, QColor color) {
    XSurface* surface = XSurfaceOf(context);
    if (surface == nullptr || rect.isEmpty()) return;
    SetForeground(*surface, PixelOf(color));
    const xcb_rectangle_t box{
        static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
        static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rect.height())};
    xcb_poly_fill_rectangle(surface->display->connection, surface->window, surface->context, 1,
                            &box);
    Covers(*surface, rect, surface->background == PixelOf(color));
    const QRect overlap = rect & context.patchArea;
    if (!overlap.isEmpty()) {
        QPainter(&context.patch).fillRect(overlap.translated(-context.patchArea.topLeft()), color);
    }
    if (rect.intersects(context.copiedTo)) context.copiedFrom = HBITMAP{};
    Touch(context, rect);
}

void XReadBack(ContextData& context, const QRect& block, QImage& into, QPoint at) {
    XSurface* surface = XSurfaceOf(context);
    const QRect target(at, block.size());
    if (surface == nullptr || !into.rect().contains(target)) return;
    QPainter painter(&into);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (context.patchArea.contains(block)) {
        painter.drawImage(at, context.patch, block.translated(-context.patchArea.topLeft()));
        return;
    }
    const BitmapData* copied = Find(context.copiedFrom);
    if (copied != nullptr && context.copiedTo.contains(block)) {
        const QRect source = block.translated(context.copiedOrigin - context.copiedTo.topLeft());
        if (copied->image.rect().contains(source)) {
            painter.drawImage(at, copied->image, source);
            return;
        }
    }
    painter.end();
    if (!ReadFromServer(*surface, block, into, at)) {
        QPainter(&into).fillRect(target, Qt::black);
    }
}

void XReadBackInto(ContextData& context, const QRect& block, HBITMAP into, QPoint at) {
    if (XSurface* surface = XSurfaceOf(context)) Shows(*surface, into, block, at);
}

bool XRepaint(WindowData& window, const QRegion& exposed) {
    XSurface* surface = window.server.get();
    if (surface == nullptr || !surface->background || !surface->display->open ||
        exposed.intersects(surface->unknown)) {
        return false;
    }
    const QRegion shown = exposed & surface->shownPart;
    if (!shown.isEmpty()) {
        BitmapData* bitmap = Find(surface->shownBitmap);
        if (bitmap == nullptr) return false;
        const xcb_pixmap_t pixmap = PixmapFor(*bitmap, *surface);
        const QPoint offset = surface->shownOrigin - surface->shownBlock.topLeft();
        for (const QRect& part : shown) {
            const QPoint from = part.topLeft() + offset;
            xcb_copy_area(surface->display->connection, pixmap, surface->window, surface->context,
                          static_cast<std::int16_t>(from.x()), static_cast<std::int16_t>(from.y()),
                          static_cast<std::int16_t>(part.x()), static_cast<std::int16_t>(part.y()),
                          static_cast<std::uint16_t>(part.width()),
                          static_cast<std::uint16_t>(part.height()));
        }
    }
    xcb_flush(surface->display->connection);
    return true;
}

QImage& XPatch(ContextData& context, const QRect& area, QPoint& origin) {
    if (!context.patchArea.contains(area)) {
        // Text over a block just copied in from a bitmap takes that whole block, so that the
        // texts drawn over it and the block read back share one copy.
        const QRect wanted =
            context.copiedFrom && context.copiedTo.contains(area) ? context.copiedTo : area;
        QImage patch(wanted.size(), QImage::Format_RGB32);
        XReadBack(context, wanted, patch, QPoint(0, 0));
        context.patch = std::move(patch);
        context.patchArea = wanted;
    }
    origin = context.patchArea.topLeft();
    return context.patch;
}

void XSend(ContextData& context, const QRect& changed) {
    XSurface* surface = XSurfaceOf(context);
    const QRect part = changed & context.patchArea;
    if (surface == nullptr || part.isEmpty()) return;
    SendPixels(*surface->display, surface->window, surface->context, surface->depth, context.patch,
               part.translated(-context.patchArea.topLeft()), part.topLeft());
    Covers(*surface, part, false);
    if (part.intersects(context.copiedTo)) context.copiedFrom = HBITMAP{};
    Touch(context, part);
}

}  // namespace platform::detail

namespace platform {
namespace {

bool IsRootWindow(xcb_connection_t* connection, xcb_window_t window) {
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem != 0;
         xcb_screen_next(&screen)) {
        if (screen.data->root == window) return true;
    }
    return false;
}

}  // namespace

bool DrawIntoXWindow(HWND window, xcb_connection_t* connection, std::uint32_t xWindow) {
    detail::WindowData* data = detail::Find(window);
    if (data == nullptr || connection == nullptr || data->server != nullptr) return false;
    auto display = std::make_shared<detail::XDisplay>();
    display->connection = connection;
    std::unique_ptr<detail::XSurface> surface = detail::MakeSurface(display, xWindow);
    if (surface == nullptr) return false;
    surface->foreign = true;
    // A host's window shows the class's background from now on, where the server fills it
    // too, not the look its own program gave it. The desktop's root window keeps its own,
    // which outlasts the saver: its exposed parts come back with the next paint instead.
    if (!IsRootWindow(connection, xWindow)) {
        detail::TakeBackground(*data, *surface);
        xcb_clear_area(connection, 0, xWindow, 0, 0, 0, 0);
    }
    detail::Attach(*data, std::move(surface));
    data->needsPaint = true;  // erased and painted before its first frame, as a shown window
    return true;
}

void RepaintExposedParts(HWND window, const RECT* parts, int count) {
    QRegion exposed;
    for (int i = 0; i < count; ++i) {
        const RECT& part = parts[i];
        exposed += QRect(part.left, part.top, part.right - part.left, part.bottom - part.top);
    }
    detail::PutBack(window, exposed);
}

}  // namespace platform
