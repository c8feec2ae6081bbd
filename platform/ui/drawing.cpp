// Device contexts, bitmaps, brushes, block copies and fills.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QPainter>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/ui/objects.h"

namespace platform {
namespace detail {

void Touch(ContextData& context, const QRect& rect) {
    if (context.window) {
        context.changed |= rect;
    } else if (BitmapData* bitmap = Find(context.bitmap); bitmap != nullptr && bitmap->server) {
        bitmap->server->stale |= rect;  // sent again before the next copy to a window
    }
}

QImage* SurfaceOf(const ContextData& context) {
    if (context.window) {
        WindowData* window = Find(context.window);
        return window != nullptr && window->server == nullptr ? &window->image : nullptr;
    }
    BitmapData* bitmap = Find(context.bitmap);
    return bitmap != nullptr ? &bitmap->image : nullptr;
}

QSize SurfaceSize(const ContextData& context) {
    if (context.window) {
        const WindowData* window = Find(context.window);
        if (window == nullptr) return {};
        return window->server != nullptr ? window->clientSize : window->image.size();
    }
    const BitmapData* bitmap = Find(context.bitmap);
    return bitmap != nullptr ? bitmap->image.size() : QSize();
}

void MakeStockObjects(DesktopState& state) {
    auto stock = [](QColor color) {
        auto brush = std::make_unique<BrushData>();
        brush->color = color;
        brush->stock = true;
        return Add<HandleKind::Brush>(std::move(brush));
    };
    state.whiteBrush = stock(Qt::white);
    state.lightGrayBrush = stock(QColor(0xC0, 0xC0, 0xC0));
    state.grayBrush = stock(QColor(0x80, 0x80, 0x80));
    state.darkGrayBrush = stock(QColor(0x40, 0x40, 0x40));
    state.blackBrush = stock(Qt::black);
    state.nullBrush = stock(Qt::transparent);  // fills nothing
    MakeStockFonts(state);
    MakeStockCursors(state);
}

namespace {

HDC NewContext(HWND window) {
    auto context = std::make_unique<ContextData>();
    context->window = window;
    context->font = DefaultFont();
    context->brush = Desktop().whiteBrush;
    return Add<HandleKind::DeviceContext>(std::move(context));
}

HBITMAP NewBitmap(int width, int height) {
    auto bitmap = std::make_unique<BitmapData>();
    bitmap->image = QImage(width, height, QImage::Format_RGB32);
    bitmap->image.fill(Qt::black);
    return Add<HandleKind::Bitmap>(std::move(bitmap));
}

QRect ToQRect(const RECT& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// A copy to or from a window the X server holds that the server cannot make itself: the block
// comes to the program (pixels outside the source read as black) and goes on from there.
void CopyThroughTheProgram(ContextData& to, const QRect& touched, ContextData& from,
                           long long fromX, long long fromY) {
    QImage block(touched.size(), QImage::Format_RGB32);
    block.fill(Qt::black);
    const QRect source(static_cast<int>(std::clamp<long long>(fromX, -(1 << 20), 1 << 20)),
                       static_cast<int>(std::clamp<long long>(fromY, -(1 << 20), 1 << 20)),
                       touched.width(), touched.height());
    const QRect available = source & QRect(QPoint(), SurfaceSize(from));
    if (!available.isEmpty()) {
        const QPoint at = available.topLeft() - source.topLeft();
        if (const QImage* origin = SurfaceOf(from)) {
            QPainter painter(&block);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(at, *origin, available);
        } else {
            XReadBack(from, available, block, at);
            if (available == source && !to.window)
                XReadBackInto(from, available, to.bitmap, touched.topLeft());
        }
    }
    if (QImage* target = SurfaceOf(to)) {
        QPainter painter(target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(touched.topLeft(), block);
        Touch(to, touched);
        return;
    }
    QPoint origin;
    QImage& patch = XPatch(to, touched, origin);
    QPainter painter(&patch);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(touched.topLeft() - origin, block);
    painter.end();
    XSend(to, touched);
}

}  // namespace
}  // namespace detail

HDC GetDC(HWND window) {
    if (detail::Find(window) == nullptr) return HDC{};
    return detail::NewContext(window);
}

int ReleaseDC(HWND window, HDC context) {
    const detail::ContextData* data = detail::Find(context);
    if (data == nullptr || data->window != window) return 0;
    detail::ShowChanges(window, data->changed);
    detail::RemoveObject(HandleKind::DeviceContext, context.value);
    return 1;
}

HDC CreateCompatibleDC(HDC) {
    const HDC context = detail::NewContext(HWND{});
    detail::ContextData* data = detail::Find(context);
    if (data == nullptr) return HDC{};
    // A memory context starts on a bitmap of one pixel, as a drawing surface of its own.
    data->firstBitmap = detail::NewBitmap(1, 1);
    if (!data->firstBitmap) {
        detail::RemoveObject(HandleKind::DeviceContext, context.value);
        return HDC{};
    }
    data->bitmap = data->firstBitmap;
    if (detail::BitmapData* first = detail::Find(data->firstBitmap)) first->selectedInto = context;
    return context;
}

bool DeleteDC(HDC context) {
    detail::ContextData* data = detail::Find(context);
    if (data == nullptr || data->window) return false;
    if (detail::BitmapData* selected = detail::Find(data->bitmap)) selected->selectedInto = HDC{};
    detail::RemoveObject(HandleKind::Bitmap, data->firstBitmap.value);
    detail::RemoveObject(HandleKind::DeviceContext, context.value);
    return true;
}

HBITMAP SelectObject(HDC context, HBITMAP bitmap) {
    detail::ContextData* data = detail::Find(context);
    detail::BitmapData* incoming = detail::Find(bitmap);
    if (data == nullptr || incoming == nullptr || data->window) return HBITMAP{};
    if (incoming->selectedInto && incoming->selectedInto != context) return HBITMAP{};
    const HBITMAP previous = data->bitmap;
    if (detail::BitmapData* outgoing = detail::Find(previous)) outgoing->selectedInto = HDC{};
    incoming->selectedInto = context;
    data->bitmap = bitmap;
    return previous;
}

HFONT SelectObject(HDC context, HFONT font) {
    detail::ContextData* data = detail::Find(context);
    if (data == nullptr || detail::Find(font) == nullptr) return HFONT{};
    return std::exchange(data->font, font);
}

HBRUSH SelectObject(HDC context, HBRUSH brush) {
    detail::ContextData* data = detail::Find(context);
    if (data == nullptr || detail::Find(brush) == nullptr) return HBRUSH{};
    return std::exchange(data->brush, brush);
}

namespace {

// Whether any context still has the object selected.
bool IsSelected(HGDIOBJ object) {
    for (const std::uint16_t number : detail::LiveObjects(HandleKind::DeviceContext)) {
        const detail::ContextData* context = detail::Find(HDC{number});
        if ((object.kind == HandleKind::Font && context->font.value == object.value) ||
            (object.kind == HandleKind::Brush && context->brush.value == object.value))
            return true;
    }
    return false;
}

}  // namespace

bool DeleteObject(HGDIOBJ object) {
    switch (object.kind) {
        case HandleKind::Bitmap: {
            const detail::BitmapData* bitmap = detail::Find(HBITMAP{object.value});
            if (bitmap == nullptr || bitmap->selectedInto) return false;
            break;
        }
        case HandleKind::Brush: {
            const detail::BrushData* brush = detail::Find(HBRUSH{object.value});
            if (brush == nullptr || brush->stock || IsSelected(object)) return false;
            break;
        }
        case HandleKind::Font: {
            const detail::FontData* font = detail::Find(HFONT{object.value});
            if (font == nullptr || font->stock || IsSelected(object)) return false;
            break;
        }
        default:
            return false;
    }
    detail::RemoveObject(object.kind, object.value);
    return true;
}

HGDIOBJ GetStockObject(int which) {
    const detail::DesktopState& state = detail::Desktop();
    switch (which) {
        case WHITE_BRUSH:
            return state.whiteBrush;
        case LTGRAY_BRUSH:
            return state.lightGrayBrush;
        case GRAY_BRUSH:
            return state.grayBrush;
        case DKGRAY_BRUSH:
            return state.darkGrayBrush;
        case BLACK_BRUSH:
            return state.blackBrush;
        case NULL_BRUSH:
            return state.nullBrush;
        default:
            return detail::StockFont(which);
    }
}

int GetObject(HBITMAP bitmap, int size, BITMAP* info) {
    const detail::BitmapData* data = detail::Find(bitmap);
    if (data == nullptr || info == nullptr || size < static_cast<int>(sizeof(BITMAP))) return 0;
    *info = {static_cast<std::int16_t>(data->image.width()),
             static_cast<std::int16_t>(data->image.height())};
    return sizeof(BITMAP);
}

bool SaveBitmapAsPng(HBITMAP bitmap, const char* path) {
    const detail::BitmapData* data = detail::Find(bitmap);
    QByteArray png;
    QBuffer buffer(&png);
    if (data == nullptr || path == nullptr || *path == 0 || !buffer.open(QIODevice::WriteOnly) ||
        !data->image.save(&buffer, "PNG")) {
        errno = EINVAL;
        return false;
    }
    // Written here rather than by Qt, which does not say why a write failed.
    const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) return false;
    int error = 0;
    for (qsizetype written = 0; written < png.size() && error == 0;) {
        const ssize_t part =
            write(file, png.constData() + written, static_cast<std::size_t>(png.size() - written));
        if (part > 0) {
            written += part;
        } else if (part == 0 || errno != EINTR) {
            error = part == 0 ? EIO : errno;
        }
    }
    if (close(file) != 0 && error == 0) error = errno;
    if (error == 0) return true;
    // A cut picture is of no use; a device such as /dev/full is left as it is.
    struct stat status {};
    if (stat(path, &status) == 0 && S_ISREG(status.st_mode)) unlink(path);
    errno = error;
    return false;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF) return HBITMAP{};
    return detail::NewBitmap(width, height);
}

bool BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD operation) {
    detail::ContextData* to = detail::Find(destination);
    detail::ContextData* from = detail::Find(source);
    if (to == nullptr || from == nullptr || operation != SRCCOPY) return false;
    const QSize targetSize = detail::SurfaceSize(*to), originSize = detail::SurfaceSize(*from);
    if (!targetSize.isValid() || !originSize.isValid() || width <= 0 || height <= 0) return false;

    // Only the part that lands on the destination is copied; the sums are taken in 64 bits,
    // so that no coordinates overflow.
    using Wide = long long;
    const Wide left = std::max<Wide>(x, 0), top = std::max<Wide>(y, 0);
    const Wide right = std::min<Wide>(Wide{x} + width, targetSize.width());
    const Wide bottom = std::min<Wide>(Wide{y} + height, targetSize.height());
    if (left >= right || top >= bottom) return true;
    const Wide fromX = Wide{sourceX} + (left - x), fromY = Wide{sourceY} + (top - y);

    const int blockWidth = static_cast<int>(right - left),
              blockHeight = static_cast<int>(bottom - top);
    const QRect touched(static_cast<int>(left), static_cast<int>(top), blockWidth, blockHeight);
    const bool insideSource = fromX >= 0 && fromY >= 0 &&
                              fromX + blockWidth <= originSize.width() &&
                              fromY + blockHeight <= originSize.height();
    detail::XSurface* toServer = detail::XSurfaceOf(*to);
    detail::XSurface* fromServer = detail::XSurfaceOf(*from);
    if (toServer != nullptr || fromServer != nullptr) {
        const QPoint sourceOrigin(static_cast<int>(fromX), static_cast<int>(fromY));
        if (insideSource && fromServer == nullptr && !from->window) {
            detail::XCopyFromBitmap(*to, touched, from->bitmap, sourceOrigin);
        } else if (insideSource && fromServer == toServer) {
            detail::XCopyWithinWindow(*to, touched, sourceOrigin);
        } else {
            detail::CopyThroughTheProgram(*to, touched, *from, fromX, fromY);
        }
        return true;
    }
    QImage* target = detail::SurfaceOf(*to);
    const QImage* origin = detail::SurfaceOf(*from);
    if (target == nullptr || origin == nullptr) return false;
    // The common case, a block wholly inside the source (a card copied to the screen or back):
    // row by row, in the order that never reads a row this copy has already written.
    if (insideSource && origin->format() == QImage::Format_RGB32 &&
        target->format() == QImage::Format_RGB32) {
        const auto sourceLeft = static_cast<int>(fromX), sourceTop = static_cast<int>(fromY);
        const auto rowBytes = static_cast<std::size_t>(blockWidth) * 4;
        // Within one surface, a block moved down is copied from its bottom row up.
        const bool upward = origin == target && top > sourceTop;
        for (int i = 0; i < blockHeight; ++i) {
            const int row = upward ? blockHeight - 1 - i : i;
            // The row written first: taking it may give the target its own pixels.
            uchar* into =
                target->scanLine(touched.top() + row) + std::ptrdiff_t{touched.left()} * 4;
            const uchar* from =
                origin->constScanLine(sourceTop + row) + std::ptrdiff_t{sourceLeft} * 4;
            std::memmove(into, from, rowBytes);
        }
        detail::Touch(*to, touched);
        return true;
    }

    // Pixels outside the source read as black; copying through a separate image also keeps
    // a copy within one surface from reading what it has just written.
    QImage block(blockWidth, blockHeight, QImage::Format_RGB32);
    block.fill(Qt::black);
    const Wide reach = Wide{1} << 30;
    if (fromX > -reach && fromX < reach && fromY > -reach && fromY < reach) {
        QPainter painter(&block);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(static_cast<int>(-fromX), static_cast<int>(-fromY)), *origin);
    }
    QPainter painter(target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(static_cast<int>(left), static_cast<int>(top)), block);
    detail::Touch(*to, touched);
    return true;
}

int FillRect(HDC context, const RECT* rect, HBRUSH brush) {
    detail::ContextData* data = detail::Find(context);
    const detail::BrushData* fill = detail::Find(brush);
    if (data == nullptr || fill == nullptr || rect == nullptr) return 0;
    QImage* surface = detail::SurfaceOf(*data);
    if (surface == nullptr && detail::XSurfaceOf(*data) == nullptr) return 0;
    if (rect->right <= rect->left || rect->bottom <= rect->top || fill->color.alpha() == 0)
        return 1;
    if (detail::XSurfaceOf(*data) != nullptr) {
        detail::XFill(*data, detail::ToQRect(*rect) & QRect(QPoint(), detail::SurfaceSize(*data)),
                      fill->color);
        return 1;
    }
    QPainter(surface).fillRect(detail::ToQRect(*rect), fill->color);
    detail::Touch(*data, detail::ToQRect(*rect) & surface->rect());
    return 1;
}

int SetBkMode(HDC context, int mode) {
    detail::ContextData* data = detail::Find(context);
    if (data == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(data->backgroundMode, mode);
}

DWORD GetPixel(HDC context, int x, int y) {
    detail::ContextData* data = detail::Find(context);
    if (data == nullptr || !QRect(QPoint(), detail::SurfaceSize(*data)).contains(x, y))
        return 0xFFFFFFFF;
    QRgb pixel = 0;
    if (const QImage* surface = detail::SurfaceOf(*data)) {
        pixel = surface->pixel(x, y);
    } else {
        QImage one(1, 1, QImage::Format_RGB32);
        detail::XReadBack(*data, QRect(x, y, 1, 1), one, QPoint(0, 0));
        pixel = one.pixel(0, 0);
    }
    return static_cast<DWORD>(qRed(pixel)) | static_cast<DWORD>(qGreen(pixel)) << 8 |
           static_cast<DWORD>(qBlue(pixel)) << 16;
}

}  // namespace platform
