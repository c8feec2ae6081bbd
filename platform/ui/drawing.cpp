// Device contexts, bitmaps, brushes, block copies and fills.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QPainter>
#include <cerrno>
#include <cstddef>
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

DrawingSurface* SurfaceFor(const ContextData& context) {
    if (context.window) {
        WindowData* window = Find(context.window);
        return window != nullptr ? window->surface.get() : nullptr;
    }
    BitmapData* bitmap = Find(context.bitmap);
    return bitmap != nullptr ? &bitmap->surface : nullptr;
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

// A copy neither surface can make alone (from another window, from a bitmap the block is
// partly outside of): the block comes to the program, pixels outside the source read as
// black, and goes on from there. Through a separate image, so that a copy within one surface
// reads nothing it has just written.
void CopyThroughTheProgram(ContextData& to, DrawingSurface& target, const QRect& touched,
                           ContextData& from, DrawingSurface& origin, long long fromX,
                           long long fromY) {
    QImage block(touched.size(), QImage::Format_RGB32);
    block.fill(Qt::black);
    const QRect source(static_cast<int>(std::clamp<long long>(fromX, -(1 << 20), 1 << 20)),
                       static_cast<int>(std::clamp<long long>(fromY, -(1 << 20), 1 << 20)),
                       touched.width(), touched.height());
    const QRect available = source & QRect(QPoint(), origin.Size());
    if (!available.isEmpty()) {
        origin.ReadBack(from, available, block, available.topLeft() - source.topLeft());
        if (available == source && !to.window)
            origin.ReadInto(from, available, to.bitmap, touched.topLeft());
    }
    QPoint at;
    QImage* patch = target.Patch(to, touched, at);
    if (patch == nullptr) return;
    QPainter painter(patch);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(touched.topLeft() - at, block);
    painter.end();
    target.Send(to, touched);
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
    detail::DrawingSurface* target = detail::SurfaceFor(*to);
    detail::DrawingSurface* origin = detail::SurfaceFor(*from);
    if (target == nullptr || origin == nullptr || width <= 0 || height <= 0) return false;
    const QSize targetSize = target->Size(), originSize = origin->Size();

    // Only the part that lands on the destination is copied; the sums are taken in 64 bits,
    // so that no coordinates overflow.
    using Wide = long long;
    const Wide left = std::max<Wide>(x, 0), top = std::max<Wide>(y, 0);
    const Wide right = std::min<Wide>(Wide{x} + width, targetSize.width());
    const Wide bottom = std::min<Wide>(Wide{y} + height, targetSize.height());
    if (left >= right || top >= bottom) return true;
    const Wide fromX = Wide{sourceX} + (left - x), fromY = Wide{sourceY} + (top - y);

    const QRect touched(static_cast<int>(left), static_cast<int>(top),
                        static_cast<int>(right - left), static_cast<int>(bottom - top));
    const bool insideSource = fromX >= 0 && fromY >= 0 &&
                              fromX + touched.width() <= originSize.width() &&
                              fromY + touched.height() <= originSize.height();
    const QPoint sourceOrigin(static_cast<int>(fromX), static_cast<int>(fromY));
    // The common cases, a card copied to the screen and a block moved within one surface,
    // are the surface's own; anything else comes through the program.
    if (insideSource && !from->window) {
        target->CopyFromBitmap(*to, touched, from->bitmap, sourceOrigin);
    } else if (insideSource && origin == target) {
        target->CopyBlock(*to, touched, sourceOrigin);
    } else {
        detail::CopyThroughTheProgram(*to, *target, touched, *from, *origin, fromX, fromY);
    }
    detail::Touch(*to, touched);
    return true;
}

int FillRect(HDC context, const RECT* rect, HBRUSH brush) {
    detail::ContextData* data = detail::Find(context);
    const detail::BrushData* fill = detail::Find(brush);
    detail::DrawingSurface* surface = data != nullptr ? detail::SurfaceFor(*data) : nullptr;
    if (surface == nullptr || fill == nullptr || rect == nullptr) return 0;
    if (rect->right <= rect->left || rect->bottom <= rect->top || fill->color.alpha() == 0)
        return 1;
    const QRect clipped = detail::ToQRect(*rect) & QRect(QPoint(), surface->Size());
    surface->Fill(*data, clipped, fill->color);
    detail::Touch(*data, clipped);
    return 1;
}

int SetBkMode(HDC context, int mode) {
    detail::ContextData* data = detail::Find(context);
    if (data == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(data->backgroundMode, mode);
}

DWORD GetPixel(HDC context, int x, int y) {
    detail::ContextData* data = detail::Find(context);
    detail::DrawingSurface* surface = data != nullptr ? detail::SurfaceFor(*data) : nullptr;
    if (surface == nullptr || !QRect(QPoint(), surface->Size()).contains(x, y)) return 0xFFFFFFFF;
    QImage one(1, 1, QImage::Format_RGB32);
    surface->ReadBack(*data, QRect(x, y, 1, 1), one, QPoint(0, 0));
    const QRgb pixel = one.pixel(0, 0);
    return static_cast<DWORD>(qRed(pixel)) | static_cast<DWORD>(qGreen(pixel)) << 8 |
           static_cast<DWORD>(qBlue(pixel)) << 16;
}

}  // namespace platform
