// The image surface a window or bitmap is drawn on in the program, and the choice of the
// screen's own surface for a window.
#include "platform/ui/drawing_surface.h"

#include <QGuiApplication>
#include <QPainter>
#include <cstddef>
#include <cstring>

#include "platform/ui/objects.h"
#include "platform/ui/x_drawing.h"

namespace platform::detail {
namespace {

// A block wholly inside the source, as a card copied to the screen or back. Row by row, in
// the order that never reads a row this copy has already written: within one image, a
// block moved down is copied from its bottom row up.
void CopyRows(QImage& target, const QImage& origin, const QRect& block, QPoint sourceOrigin) {
    if (origin.format() != QImage::Format_RGB32 || target.format() != QImage::Format_RGB32) {
        // Through a separate image, so that a copy within one image reads nothing it wrote.
        const QImage part = origin.copy(QRect(sourceOrigin, block.size()));
        QPainter painter(&target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(block.topLeft(), part);
        return;
    }
    const auto rowBytes = static_cast<std::size_t>(block.width()) * 4;
    const bool upward = &origin == &target && block.top() > sourceOrigin.y();
    for (int i = 0; i < block.height(); ++i) {
        const int row = upward ? block.height() - 1 - i : i;
        // The row written first: taking it may give the target its own pixels.
        uchar* into = target.scanLine(block.top() + row) + std::ptrdiff_t{block.left()} * 4;
        const uchar* from =
            origin.constScanLine(sourceOrigin.y() + row) + std::ptrdiff_t{sourceOrigin.x()} * 4;
        std::memmove(into, from, rowBytes);
    }
}

}  // namespace

void ImageSurface::Resize(QSize size) {
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(Qt::black);
    QPainter(&resized).drawImage(0, 0, image_);
    image_ = std::move(resized);
}

void ImageSurface::CopyBlock(ContextData&, const QRect& block, QPoint sourceOrigin) {
    CopyRows(image_, image_, block, sourceOrigin);
}

void ImageSurface::CopyFromBitmap(ContextData&, const QRect& block, HBITMAP from,
                                  QPoint sourceOrigin) {
    if (const BitmapData* bitmap = Find(from)) CopyRows(image_, bitmap->image, block, sourceOrigin);
}

void ImageSurface::Fill(ContextData&, const QRect& rect, QColor color) {
    QPainter(&image_).fillRect(rect, color);
}

QImage* ImageSurface::Patch(ContextData&, const QRect&, QPoint& origin) {
    origin = QPoint();
    return &image_;  // drawn on where it lies
}

void ImageSurface::ReadBack(ContextData&, const QRect& block, QImage& into, QPoint at) {
    QPainter painter(&into);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, image_, block);
}

void ImageSurface::Show(const QRect& changed) {
    if (show_) show_(changed);
}

std::unique_ptr<DrawingSurface> MakeScreenSurface(WindowData& window, QSize size) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return MakeXServerSurface(window, size);
    return nullptr;
}

}  // namespace platform::detail
