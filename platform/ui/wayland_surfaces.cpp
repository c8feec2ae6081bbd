// Surfaces on the compositor that show program pixels through shared-memory buffers, and
// the drawing surface of a window kept in the program and shown on one.
#include "platform/ui/wayland_surfaces.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/ui/wayland_display.h"
#include "platform/ui/wayland_layer_shell.h"
#include "platform/wayland/ext-session-lock-v1-client.h"

namespace platform::detail {
namespace {

void OnLayerConfigure(void* data, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t width,
                      std::uint32_t height) {
    static_cast<ShownSurface*>(data)->OnConfigure(serial, width, height);
}
void OnLayerClosed(void* data, zwlr_layer_surface_v1*) {
    static_cast<ShownSurface*>(data)->OnClosed();
}
constexpr zwlr_layer_surface_v1_listener LayerListener{OnLayerConfigure, OnLayerClosed};

void OnLockConfigure(void* data, ext_session_lock_surface_v1*, std::uint32_t serial,
                     std::uint32_t width, std::uint32_t height) {
    static_cast<ShownSurface*>(data)->OnConfigure(serial, width, height);
}
constexpr ext_session_lock_surface_v1_listener LockSurfaceListener{OnLockConfigure};

void OnBufferRelease(void* data, wl_buffer* buffer) {
    static_cast<ShownSurface*>(data)->OnRelease(buffer);
}
constexpr wl_buffer_listener BufferListener{OnBufferRelease};

// A buffer of `size` in the program's pixel format, whose byte order is that of the
// compositor's XRGB8888 on a little-endian machine; null when no memory can be had.
std::unique_ptr<ShmBuffer> MakeBuffer(WaylandDisplay& compositor, QSize size, void* owner) {
    const int stride = size.width() * 4;
    const auto bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.height());
    const int fd = memfd_create("vancal-buffer", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    auto buffer = std::make_unique<ShmBuffer>();
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return nullptr;
    }
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    buffer->memory = memory;
    buffer->bytes = bytes;
    wl_shm_pool* pool = wl_shm_create_pool(compositor.shm, fd, static_cast<std::int32_t>(bytes));
    buffer->buffer = wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride,
                                               WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_buffer_add_listener(buffer->buffer, &BufferListener, owner);
    buffer->pixels = QImage(static_cast<uchar*>(memory), size.width(), size.height(), stride,
                            QImage::Format_RGB32);
    buffer->stale = QRect(QPoint(), size);  // nothing in it yet
    return buffer;
}

// Copies a part row by row: both are of the program's 32-bit format, and a painter set up
// for each part costs more than the copy itself at one card a tick.
void CopyPart(const QImage& from, QImage& into, const QRect& part) {
    const QRect inside = part & from.rect() & into.rect();
    if (inside.isEmpty()) return;
    const auto rowBytes = static_cast<std::size_t>(inside.width()) * 4;
    for (int row = inside.top(); row <= inside.bottom(); ++row) {
        std::memcpy(into.scanLine(row) + std::ptrdiff_t{inside.left()} * 4,
                    from.constScanLine(row) + std::ptrdiff_t{inside.left()} * 4, rowBytes);
    }
}

}  // namespace

ShmBuffer::~ShmBuffer() {
    pixels = QImage();
    if (buffer != nullptr) wl_buffer_destroy(buffer);
    if (memory != nullptr) munmap(memory, bytes);
}

ShownSurface::ShownSurface(WaylandDisplay& compositor, CoverRole role, wl_output* output,
                           ext_session_lock_v1* lock)
    : compositor_(compositor) {
    surface_ = wl_compositor_create_surface(compositor.compositor);
    if (role == CoverRole::LockSurface) {
        lockSurface_ = ext_session_lock_v1_get_lock_surface(lock, surface_, output);
        ext_session_lock_surface_v1_add_listener(lockSurface_, &LockSurfaceListener, this);
        return;  // a lock surface takes its first buffer only after its first configure
    }
    layer_ = zwlr_layer_shell_v1_get_layer_surface(compositor.layerShell, surface_, output,
                                                   ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "vancal");
    zwlr_layer_surface_v1_add_listener(layer_, &LayerListener, this);
    // The whole output, over every panel, whatever room others keep for themselves.
    zwlr_layer_surface_v1_set_anchor(
        layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
    zwlr_layer_surface_v1_set_size(layer_, 0, 0);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layer_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    wl_surface_commit(surface_);
}

ShownSurface::ShownSurface(WaylandDisplay& compositor, ShownSurface& parent, QSize size)
    : compositor_(compositor), parent_(&parent) {
    surface_ = wl_compositor_create_surface(compositor.compositor);
    subsurface_ =
        wl_subcompositor_get_subsurface(compositor.subcompositor, surface_, parent.Surface());
    // Its own commits show at once, not with the parent's next frame.
    wl_subsurface_set_desync(subsurface_);
    configured_ = true;  // the program says its size
    Ask(size);
}

ShownSurface::~ShownSurface() {
    for (auto& buffer : buffers_)
        buffer.reset();
    if (subsurface_ != nullptr) wl_subsurface_destroy(subsurface_);
    if (layer_ != nullptr) zwlr_layer_surface_v1_destroy(layer_);
    if (lockSurface_ != nullptr) ext_session_lock_surface_v1_destroy(lockSurface_);
    if (surface_ != nullptr) wl_surface_destroy(surface_);
    SendRequests(compositor_);
}

void ShownSurface::Ask(QSize size) {
    if (subsurface_ == nullptr || size == size_) return;
    size_ = size;
    for (auto& buffer : buffers_)
        buffer.reset();
    // Placed with the parent's next commit, which its next frame makes.
    const QSize room = parent_->Size();
    wl_subsurface_set_position(subsurface_, (room.width() - size.width()) / 2,
                               (room.height() - size.height()) / 2);
    SendRequests(compositor_);
}

void ShownSurface::OnConfigure(std::uint32_t serial, std::uint32_t width, std::uint32_t height) {
    if (layer_ != nullptr) zwlr_layer_surface_v1_ack_configure(layer_, serial);
    if (lockSurface_ != nullptr) ext_session_lock_surface_v1_ack_configure(lockSurface_, serial);
    configured_ = true;
    const QSize size(static_cast<int>(width), static_cast<int>(height));
    if (size == size_ || size.isEmpty()) return;
    size_ = size;
    for (auto& buffer : buffers_)
        buffer.reset();  // of the old size; made afresh on the next present
    if (resized) resized(size);
}

void ShownSurface::OnRelease(wl_buffer* released) {
    for (auto& buffer : buffers_) {
        if (buffer && buffer->buffer == released) buffer->held = false;
    }
    if (pending_ != nullptr) PresentPending();
}

void ShownSurface::Present(const QImage& image, const QRegion& changed) {
    if (!configured_ || image.size() != size_) return;
    for (auto& buffer : buffers_) {
        if (buffer) buffer->stale += changed;
    }
    pending_ = &image;
    PresentPending();
}

void ShownSurface::PresentPending() {
    // A buffer the compositor does not hold: it takes what changed since it last showed.
    ShmBuffer* free = nullptr;
    for (auto& buffer : buffers_) {
        if (!buffer) buffer = MakeBuffer(compositor_, size_, this);
        if (buffer && !buffer->held) {
            free = buffer.get();
            break;
        }
    }
    if (free == nullptr) return;  // the next release presents
    const QImage& image = *std::exchange(pending_, nullptr);
    const QRegion stale = std::exchange(free->stale, QRegion());
    for (const QRect& part : stale)
        CopyPart(image, free->pixels, part);
    wl_surface_attach(surface_, free->buffer, 0, 0);
    // What this present changes on the screen is what the other buffer would show stale.
    for (const QRect& part : stale)
        wl_surface_damage_buffer(surface_, part.x(), part.y(), part.width(), part.height());
    wl_surface_commit(surface_);
    free->held = true;
    SendRequests(compositor_);
}

ShownImageSurface::ShownImageSurface(ShownSurface& shown, QSize size) : shown_(shown) {
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(Qt::black);
}

void ShownImageSurface::Resize(QSize size) {
    pixels_.Resize(size);
    shown_.Present(image_, QRect(QPoint(), size));
}

}  // namespace platform::detail
