// The surfaces the layer-shell saver shows on a Wayland compositor: a wl_surface in a role
// that covers an output (an overlay layer surface, or a lock surface), with the shared-memory
// buffers it shows, and the drawing surface of a window drawn on one. Internal to the layer.
#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/drawing_surface.h"

struct wl_buffer;
struct wl_surface;
struct wl_subsurface;
struct wl_output;
struct zwlr_layer_surface_v1;
struct ext_session_lock_v1;
struct ext_session_lock_surface_v1;

namespace platform::detail {

struct WaylandDisplay;

// One shared-memory buffer, its pixels seen as an image of the program's pixel format.
struct ShmBuffer {
    ShmBuffer() = default;
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;
    ~ShmBuffer();

    wl_buffer* buffer = nullptr;
    void* memory = nullptr;
    std::size_t bytes = 0;
    QImage pixels;      // over `memory`
    bool held = false;  // by the compositor, until it releases it
    QRegion stale;      // changed in the program since this buffer last took its pixels
};

// What a surface is: one that covers its output, above every window on the overlay layer or
// as the session lock's surface for it, or a part of another surface shown above it.
enum class CoverRole : std::uint8_t { OverlayLayer, LockSurface, Subsurface };

// A wl_surface that shows program pixels: the compositor says its size, and it takes the
// changed parts of an image of that size through two buffers in turn.
class ShownSurface {
  public:
    // A surface that covers `output`; `lock` for a lock surface.
    ShownSurface(WaylandDisplay& compositor, CoverRole role, wl_output* output,
                 ext_session_lock_v1* lock);
    // A part of `parent` of this size, centred on it and shown above it.
    ShownSurface(WaylandDisplay& compositor, ShownSurface& parent, QSize size);
    ShownSurface(const ShownSurface&) = delete;
    ShownSurface& operator=(const ShownSurface&) = delete;
    ~ShownSurface();

    wl_surface* Surface() const { return surface_; }
    QSize Size() const { return size_; }
    bool Configured() const { return configured_; }
    bool Closed() const { return closed_; }
    // Called when the compositor gives the surface a new size.
    std::function<void(QSize)> resized;

    // Puts the changed part of `image` (which has the surface's size) on the surface; what a
    // buffer still held by the compositor misses is put there once it is released.
    void Present(const QImage& image, const QRegion& changed);
    // For a part of another surface: a new size, still centred.
    void Ask(QSize size);

    // The compositor's events, from the role's listener.
    void OnConfigure(std::uint32_t serial, std::uint32_t width, std::uint32_t height);
    void OnClosed() { closed_ = true; }
    void OnRelease(wl_buffer* released);

  private:
    void PresentPending();

    WaylandDisplay& compositor_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    wl_subsurface* subsurface_ = nullptr;
    ShownSurface* parent_ = nullptr;
    ext_session_lock_surface_v1* lockSurface_ = nullptr;
    QSize size_;
    bool configured_ = false;
    bool closed_ = false;
    std::array<std::unique_ptr<ShmBuffer>, 2> buffers_;
    const QImage* pending_ = nullptr;  // an image whose changes wait for a released buffer
};

// A window's client area kept in the program and shown on a surface: the drawing calls draw
// on the program's image as on an image window's, and what they change goes to the surface.
class ShownImageSurface final : public DrawingSurface {
  public:
    ShownImageSurface(ShownSurface& shown, QSize size);

    QSize Size() const override { return image_.size(); }
    void Resize(QSize size) override;
    void CopyBlock(ContextData& context, const QRect& block, QPoint sourceOrigin) override {
        pixels_.CopyBlock(context, block, sourceOrigin);
    }
    void CopyFromBitmap(ContextData& context, const QRect& block, HBITMAP from,
                        QPoint sourceOrigin) override {
        pixels_.CopyFromBitmap(context, block, from, sourceOrigin);
    }
    void Fill(ContextData& context, const QRect& rect, QColor color) override {
        pixels_.Fill(context, rect, color);
    }
    QImage* Patch(ContextData& context, const QRect& area, QPoint& origin) override {
        return pixels_.Patch(context, area, origin);
    }
    void Send(ContextData&, const QRect&) override {}
    void ReadBack(ContextData& context, const QRect& block, QImage& into, QPoint at) override {
        pixels_.ReadBack(context, block, into, at);
    }
    void Show(const QRect& changed) override { shown_.Present(image_, changed); }

  private:
    ShownSurface& shown_;
    QImage image_;
    ImageSurface pixels_{image_};
};

}  // namespace platform::detail
