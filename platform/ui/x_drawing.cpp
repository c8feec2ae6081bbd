// The fast path for windows on an X screen: the server holds the client area, and a bitmap
// copied into it lives in a server pixmap, sent once and again only where it changed.
//
// Such a window has no image in the program. Its background is the window's own (the server
// fills what is exposed, and the window is asked to paint), a block copied from a bitmap is a
// CopyArea from that bitmap's server pixmap, a fill is the server's. Text is drawn on the
// program's copy of a part and sent; what a context has drawn it can read back without
// asking the server, from the bitmap it last copied in and the text it drew over it.
#include "platform/ui/x_drawing.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/objects.h"

namespace platform::detail {
namespace {

// A connection the layer draws through, shared by the windows and pixmaps on it. Nothing is
// sent once it is no longer open.
struct XDisplay {
    xcb_connection_t* connection = nullptr;
    bool open = true;
    std::vector<std::uint32_t> rows;  // pixels on their way to the server, kept between puts
};

// A bitmap's copy on the server, for copies into the windows there.
struct XPixmap final : BitmapCopy {
    ~XPixmap() override {
        if (display != nullptr && display->open) xcb_free_pixmap(display->connection, pixmap);
    }

    std::shared_ptr<XDisplay> display;
    std::uint32_t pixmap = 0;
    std::uint8_t depth = 0;
};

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

// The X window a window's client area is drawn in.
class XServerSurface final : public DrawingSurface {
  public:
    XServerSurface(std::shared_ptr<XDisplay> display, xcb_window_t window, std::uint8_t depth,
                   QSize size)
        : display_(std::move(display)), window_(window), depth_(depth), size_(size) {
        context_ = xcb_generate_id(display_->connection);
        // No expose events for copies: the layer reads nothing back that way.
        const std::uint32_t values[] = {0, 0};
        xcb_create_gc(display_->connection, context_, window_,
                      XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
    }

    ~XServerSurface() override {
        if (display_ == nullptr || !display_->open) return;
        xcb_free_gc(display_->connection, context_);
        if (foreign) {
            // Its connection is the host's, which it may close once the window is gone.
            xcb_flush(display_->connection);
            display_->open = false;
        }
    }

    QSize Size() const override { return size_; }
    void Resize(QSize size) override { size_ = size; }  // the server erases the new part itself
    void CopyBlock(ContextData& context, const QRect& block, QPoint sourceOrigin) override;
    void CopyFromBitmap(ContextData& context, const QRect& block, HBITMAP from,
                        QPoint sourceOrigin) override;
    void Fill(ContextData& context, const QRect& rect, QColor color) override;
    QImage* Patch(ContextData& context, const QRect& area, QPoint& origin) override;
    void Send(ContextData& context, const QRect& changed) override;
    void ReadBack(ContextData& context, const QRect& block, QImage& into, QPoint at) override;
    void ReadInto(ContextData&, const QRect& block, HBITMAP into, QPoint at) override {
        Shows(into, block, at);
    }
    void Show(const QRect&) override {
        if (display_->open) xcb_flush(display_->connection);
    }

    // Puts back an exposed part of the window from what it showed; false where the window's
    // procedure has to paint it.
    bool Repaint(const QRegion& exposed);
    // Fills exposed parts with the pixel from now on.
    void SetBackground(std::uint32_t pixel) {
        xcb_change_window_attributes(display_->connection, window_, XCB_CW_BACK_PIXEL, &pixel);
        background_ = pixel;
    }

    bool foreign = false;  // another program's window, on a connection the layer does not own
    std::unique_ptr<QAbstractNativeEventFilter> exposeWatch;  // on Qt's connection only

  private:
    void CopyArea(xcb_drawable_t from, QPoint sourceOrigin, const QRect& block) {
        xcb_copy_area(display_->connection, from, window_, context_,
                      static_cast<std::int16_t>(sourceOrigin.x()),
                      static_cast<std::int16_t>(sourceOrigin.y()),
                      static_cast<std::int16_t>(block.x()), static_cast<std::int16_t>(block.y()),
                      static_cast<std::uint16_t>(block.width()),
                      static_cast<std::uint16_t>(block.height()));
    }
    xcb_pixmap_t PixmapFor(BitmapData& bitmap);
    void Shows(HBITMAP bitmap, const QRect& block, QPoint origin);
    void Covers(const QRect& part, bool withBackground);
    bool ReadFromServer(const QRect& block, QImage& into, QPoint at) const;

    std::shared_ptr<XDisplay> display_;
    xcb_window_t window_;
    xcb_gcontext_t context_ = 0;  // a graphics context of the window's depth
    std::uint8_t depth_;
    QSize size_;
    std::optional<std::uint32_t> background_;  // the pixel the server fills exposed parts with

    // What the window shows, so that a part the server exposes is put back at once: a block
    // of one bitmap as the bitmap is now (where `shownPart_` says it still shows), the
    // background elsewhere, and what the layer cannot draw again, which the window paints.
    HBITMAP shownBitmap_;
    QRect shownBlock_;
    QPoint shownOrigin_;  // where the block lies in the bitmap
    QRegion shownPart_;
    QRegion unknown_;
};

// The bitmap's pixmap on the surface's server, made and sent where it is missing or stale.
xcb_pixmap_t XServerSurface::PixmapFor(BitmapData& bitmap) {
    std::unique_ptr<BitmapCopy>& kept = bitmap.server;
    auto* copy = dynamic_cast<XPixmap*>(kept.get());
    if (kept != nullptr &&
        (copy == nullptr || copy->display != display_ || copy->depth != depth_)) {
        kept.reset();
        copy = nullptr;
    }
    xcb_connection_t* connection = display_->connection;
    if (copy == nullptr) {
        auto made = std::make_unique<XPixmap>();
        made->display = display_;
        made->depth = depth_;
        made->pixmap = xcb_generate_id(connection);
        xcb_create_pixmap(connection, depth_, made->pixmap, window_,
                          static_cast<std::uint16_t>(bitmap.image.width()),
                          static_cast<std::uint16_t>(bitmap.image.height()));
        made->stale = bitmap.image.rect();
        copy = made.get();
        kept = std::move(made);
    }
    if (!copy->stale.isEmpty()) {
        SendPixels(*display_, copy->pixmap, context_, depth_, bitmap.image, copy->stale,
                   copy->stale.topLeft());
        copy->stale = QRect();
    }
    return copy->pixmap;
}

// The window shows a block of a bitmap now; what the previous one still showed outside it is
// no longer known.
void XServerSurface::Shows(HBITMAP bitmap, const QRect& block, QPoint origin) {
    unknown_ += shownPart_.subtracted(block);
    unknown_ -= block;
    shownPart_ = block;
    shownBitmap_ = bitmap;
    shownBlock_ = block;
    shownOrigin_ = origin;
}

// Something else is drawn over a part of the window: the background again, or what only the
// window's procedure can draw again.
void XServerSurface::Covers(const QRect& part, bool withBackground) {
    shownPart_ -= part;
    if (withBackground) {
        unknown_ -= part;
    } else {
        unknown_ += part;
    }
}

// Asks the server for a block of the window. Only a block wholly on the screen of a window
// that shows can be read; false for any other.
bool XServerSurface::ReadFromServer(const QRect& block, QImage& into, QPoint at) const {
    xcb_connection_t* connection = display_->connection;
    xcb_generic_error_t* error = nullptr;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window_,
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

void XServerSurface::CopyFromBitmap(ContextData& context, const QRect& block, HBITMAP from,
                                    QPoint sourceOrigin) {
    BitmapData* bitmap = Find(from);
    if (bitmap == nullptr) return;
    CopyArea(PixmapFor(*bitmap), sourceOrigin, block);
    const QRect overlap = block & context.patchArea;
    if (!overlap.isEmpty()) {
        QPainter painter(&context.patch);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(overlap.topLeft() - context.patchArea.topLeft(), bitmap->image,
                          overlap.translated(sourceOrigin - block.topLeft()));
    }
    context.copiedFrom = from;
    context.copiedTo = block;
    context.copiedOrigin = sourceOrigin;
    Shows(from, block, sourceOrigin);
}

void XServerSurface::CopyBlock(ContextData& context, const QRect& block, QPoint sourceOrigin) {
    CopyArea(window_, sourceOrigin, block);
    Covers(block, false);
    // What this context knew of the window may have moved under it.
    context.patch = QImage();
    context.patchArea = QRect();
    context.copiedFrom = HBITMAP{};
}

void XServerSurface::Fill(ContextData& context, const QRect& rect, QColor color) {
    if (rect.isEmpty()) return;
    const std::uint32_t pixel = PixelOf(color);
    xcb_change_gc(display_->connection, context_, XCB_GC_FOREGROUND, &pixel);
    const xcb_rectangle_t box{
        static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
        static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rect.height())};
    xcb_poly_fill_rectangle(display_->connection, window_, context_, 1, &box);
    Covers(rect, background_ == pixel);
    const QRect overlap = rect & context.patchArea;
    if (!overlap.isEmpty()) {
        QPainter(&context.patch).fillRect(overlap.translated(-context.patchArea.topLeft()), color);
    }
    if (rect.intersects(context.copiedTo)) context.copiedFrom = HBITMAP{};
}

void XServerSurface::ReadBack(ContextData& context, const QRect& block, QImage& into, QPoint at) {
    const QRect target(at, block.size());
    if (!into.rect().contains(target)) return;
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
    if (!ReadFromServer(block, into, at)) {
        QPainter(&into).fillRect(target, Qt::black);
    }
}

bool XServerSurface::Repaint(const QRegion& exposed) {
    if (!background_ || !display_->open || exposed.intersects(unknown_)) return false;
    const QRegion shown = exposed & shownPart_;
    if (!shown.isEmpty()) {
        BitmapData* bitmap = Find(shownBitmap_);
        if (bitmap == nullptr) return false;
        const xcb_pixmap_t pixmap = PixmapFor(*bitmap);
        const QPoint offset = shownOrigin_ - shownBlock_.topLeft();
        for (const QRect& part : shown)
            CopyArea(pixmap, part.topLeft() + offset, part);
    }
    xcb_flush(display_->connection);
    return true;
}

QImage* XServerSurface::Patch(ContextData& context, const QRect& area, QPoint& origin) {
    if (area.isEmpty()) return nullptr;
    if (!context.patchArea.contains(area)) {
        // Text over a block just copied in from a bitmap takes that whole block, so that the
        // texts drawn over it and the block read back share one copy.
        const QRect wanted =
            context.copiedFrom && context.copiedTo.contains(area) ? context.copiedTo : area;
        QImage patch(wanted.size(), QImage::Format_RGB32);
        ReadBack(context, wanted, patch, QPoint(0, 0));
        context.patch = std::move(patch);
        context.patchArea = wanted;
    }
    origin = context.patchArea.topLeft();
    return &context.patch;
}

void XServerSurface::Send(ContextData& context, const QRect& changed) {
    const QRect part = changed & context.patchArea;
    if (part.isEmpty()) return;
    SendPixels(*display_, window_, context_, depth_, context.patch,
               part.translated(-context.patchArea.topLeft()), part.topLeft());
    Covers(part, false);
    if (part.intersects(context.copiedTo)) context.copiedFrom = HBITMAP{};
}

// Puts the window's exposed parts back, or hands them on as a paint to do where it cannot:
// the server has filled them with the background, and what was drawn there is gone.
void PutBack(HWND window, XServerSurface& surface, const QRegion& exposed) {
    WindowData* data = Find(window);
    if (data != nullptr && !surface.Repaint(exposed)) data->needsPaint = true;
}

// The class's brush is the window's background; a brush that fills nothing leaves none.
void TakeBackground(const WindowData& window, XServerSurface& surface) {
    if (const BrushData* brush = Find(window.background);
        brush != nullptr && brush->color.alpha() != 0) {
        surface.SetBackground(PixelOf(brush->color));
    }
}

bool IsRootWindow(xcb_connection_t* connection, xcb_window_t window) {
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem != 0;
         xcb_screen_next(&screen)) {
        if (screen.data->root == window) return true;
    }
    return false;
}

// Takes the exposures of a window on Qt's connection.
class ExposeWatch : public QAbstractNativeEventFilter {
  public:
    // A window the window manager leaves alone is mapped before anything drawn after its
    // showing, so its first exposure only repeats the background; another's is the first
    // moment its drawing can stay.
    ExposeWatch(XServerSurface& surface, HWND window, xcb_window_t id, bool firstRepeatsBackground)
        : surface_(surface), window_(window), id_(id), skipFirst_(firstRepeatsBackground) {}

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
        PutBack(window_, surface_, exposed);
        return false;
    }

  private:
    XServerSurface& surface_;  // owns the watch
    HWND window_;
    xcb_window_t id_;
    bool skipFirst_;
    QRegion exposed_;
};

// Makes the surface for an X window; null when its colours do not fit.
std::unique_ptr<XServerSurface> MakeSurface(const std::shared_ptr<XDisplay>& display,
                                            xcb_window_t window, QSize size) {
    xcb_connection_t* connection = display->connection;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (geometry == nullptr) return nullptr;
    const std::uint8_t depth = geometry->depth;
    std::free(geometry);
    if (!TakesProgramPixels(connection, window, depth)) return nullptr;
    return std::make_unique<XServerSurface>(display, window, depth, size);
}

// No painting by Qt, which would keep a backing image of the window's size.
void LeaveQtNothingToPaint(WindowData& window) {
    if (window.widget) window.widget->setUpdatesEnabled(false);
}

}  // namespace

std::unique_ptr<DrawingSurface> MakeXServerSurface(WindowData& window, QSize size) {
    if (!window.widget) return nullptr;
    const std::shared_ptr<XDisplay>& display = QtDisplay();
    if (display == nullptr || !display->open) return nullptr;
    const auto id = static_cast<xcb_window_t>(window.widget->winId());
    std::unique_ptr<XServerSurface> surface = MakeSurface(display, id, size);
    if (surface == nullptr) return nullptr;
    TakeBackground(window, *surface);
    const bool unmanaged = window.widget->windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
    surface->exposeWatch =
        std::make_unique<ExposeWatch>(*surface, HandleOf(window.widget), id, unmanaged);
    QCoreApplication::instance()->installNativeEventFilter(surface->exposeWatch.get());
    LeaveQtNothingToPaint(window);
    return surface;
}

}  // namespace platform::detail

namespace platform {

bool DrawIntoXWindow(HWND window, xcb_connection_t* connection, std::uint32_t xWindow) {
    detail::WindowData* data = detail::Find(window);
    // Only a window drawn in the program moves; one already on a screen surface stays.
    if (data == nullptr || connection == nullptr || data->surface->Pixels() == nullptr)
        return false;
    auto display = std::make_shared<detail::XDisplay>();
    display->connection = connection;
    std::unique_ptr<detail::XServerSurface> surface =
        detail::MakeSurface(display, xWindow, data->surface->Size());
    if (surface == nullptr) return false;
    surface->foreign = true;
    // A host's window shows the class's background from now on, where the server fills it
    // too, not the look its own program gave it. The desktop's root window keeps its own,
    // which outlasts the saver: its exposed parts come back with the next paint instead.
    if (!detail::IsRootWindow(connection, xWindow)) {
        detail::TakeBackground(*data, *surface);
        xcb_clear_area(connection, 0, xWindow, 0, 0, 0, 0);
    }
    data->surface = std::move(surface);
    data->image = QImage();
    detail::LeaveQtNothingToPaint(*data);
    data->needsPaint = true;  // erased and painted before its first frame, as a shown window
    return true;
}

void RepaintExposedParts(HWND window, const RECT* parts, int count) {
    detail::WindowData* data = detail::Find(window);
    auto* surface =
        data != nullptr ? dynamic_cast<detail::XServerSurface*>(data->surface.get()) : nullptr;
    if (surface == nullptr) return;
    QRegion exposed;
    for (int i = 0; i < count; ++i) {
        const RECT& part = parts[i];
        exposed += QRect(part.left, part.top, part.right - part.left, part.bottom - part.top);
    }
    detail::PutBack(window, *surface, exposed);
}

}  // namespace platform
