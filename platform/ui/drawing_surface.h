// What a window's client area is drawn on, chosen once when the window is made: an image in
// the program, or a surface on the screen's server. Internal to the layer.
//
// The drawing calls clip to the surface and then make one call on it; what a back end keeps
// for that (server objects, a copy of what it shows) stays inside its own file.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>

#include "platform/ui/ui.h"

namespace platform::detail {

struct ContextData;
struct WindowData;

// A bitmap's copy where a screen surface keeps it for copies into its windows.
struct BitmapCopy {
    BitmapCopy() = default;
    BitmapCopy(const BitmapCopy&) = delete;
    BitmapCopy& operator=(const BitmapCopy&) = delete;
    virtual ~BitmapCopy() = default;

    QRect stale;  // drawn in the program since it was last sent
};

// The operations the drawing calls need of a surface. Every rectangle is already clipped to
// the surface, and a copy's source block lies wholly inside its source. The context is the
// one drawing; a surface may keep notes in it of what it has drawn.
class DrawingSurface {
  public:
    DrawingSurface() = default;
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;
    virtual ~DrawingSurface() = default;

    // The size of the client area, and a new one as the window's widget is resized; the part
    // a new size adds is black, or what the server erases it to.
    virtual QSize Size() const = 0;
    virtual void Resize(QSize size) = 0;
    // The pixels when they are in the program (which Qt then shows), else null.
    virtual QImage* Pixels() { return nullptr; }

    // Copies a block of this surface from `sourceOrigin` to `block`; the two may overlap.
    virtual void CopyBlock(ContextData& context, const QRect& block, QPoint sourceOrigin) = 0;
    // Copies a block of a bitmap, from `sourceOrigin` in it, to `block`.
    virtual void CopyFromBitmap(ContextData& context, const QRect& block, HBITMAP from,
                                QPoint sourceOrigin) = 0;
    virtual void Fill(ContextData& context, const QRect& rect, QColor color) = 0;
    // The program's copy of a part of the surface to draw on, its top-left corner at `origin`
    // on the surface, or null when the area is empty and there is nothing to draw on; Send
    // then puts what changed onto the surface.
    virtual QImage* Patch(ContextData& context, const QRect& area, QPoint& origin) = 0;
    virtual void Send(ContextData& context, const QRect& changed) = 0;
    // Reads back a block into `into` at `at`; what the surface does not hold reads as black.
    virtual void ReadBack(ContextData& context, const QRect& block, QImage& into, QPoint at) = 0;
    // A block just read back whole went into the bitmap at `at`: it holds what the surface
    // shows there now.
    virtual void ReadInto(ContextData&, const QRect&, HBITMAP, QPoint) {}
    // Puts what was drawn on its way to the screen.
    virtual void Show(const QRect& changed) = 0;
};

// A window or a bitmap drawn on an image in the program.
class ImageSurface final : public DrawingSurface {
  public:
    // `show` repaints a changed part on the screen; none for an image nothing shows.
    explicit ImageSurface(QImage& image, std::function<void(const QRect&)> show = {})
        : image_(image), show_(std::move(show)) {}

    QSize Size() const override { return image_.size(); }
    void Resize(QSize size) override;
    QImage* Pixels() override { return &image_; }
    void CopyBlock(ContextData& context, const QRect& block, QPoint sourceOrigin) override;
    void CopyFromBitmap(ContextData& context, const QRect& block, HBITMAP from,
                        QPoint sourceOrigin) override;
    void Fill(ContextData& context, const QRect& rect, QColor color) override;
    QImage* Patch(ContextData& context, const QRect& area, QPoint& origin) override;
    void Send(ContextData&, const QRect&) override {}
    void ReadBack(ContextData& context, const QRect& block, QImage& into, QPoint at) override;
    void Show(const QRect& changed) override;

  private:
    QImage& image_;
    std::function<void(const QRect&)> show_;
};

// The surface on the screen's own server for a new top-level window of this size, when the
// screen takes the program's pixels; null leaves the window on an image.
std::unique_ptr<DrawingSurface> MakeScreenSurface(WindowData& window, QSize size);

}  // namespace platform::detail
