// The covering of a Wayland compositor's outputs by the saver: one surface for each output
// (overlay layer surfaces, or the session lock's surfaces), the window drawn on the first,
// the rest black, and the inhibitor or the lock that a protected saver holds meanwhile.
#include "platform/ui/wayland_cover.h"

#include <wayland-client.h>

#include <QWidget>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/objects.h"
#include "platform/ui/wayland_display.h"
#include "platform/ui/wayland_input.h"
#include "platform/ui/wayland_mirrors.h"
#include "platform/ui/wayland_surfaces.h"
#include "platform/wayland/ext-session-lock-v1-client.h"
#include "platform/wayland/wlr-input-inhibitor-unstable-v1-client.h"

namespace platform {
namespace {

using detail::ShownSurface;
using detail::WaylandDisplay;

struct Cover {
    WaylandDisplay* compositor = nullptr;
    HWND window;
    std::vector<std::unique_ptr<ShownSurface>> surfaces;  // the first shows the window
    std::vector<QImage> black;                            // what the others show
    zwlr_input_inhibitor_v1* inhibitor = nullptr;
    ext_session_lock_v1* lock = nullptr;
    bool locked = false;    // the compositor has granted the lock
    bool finished = false;  // it has refused it, or ended it
};
Cover cover;

void OnLocked(void*, ext_session_lock_v1*) {
    cover.locked = true;
}
void OnFinished(void*, ext_session_lock_v1*) {
    cover.finished = true;
}
constexpr ext_session_lock_v1_listener LockListener{OnLocked, OnFinished};

// Waits for the compositor's answer until `answered` holds; false when the connection failed.
template <typename Condition>
bool AwaitCompositor(WaylandDisplay& compositor, Condition answered) {
    while (!answered()) {
        if (wl_display_dispatch(compositor.display) < 0) return false;
    }
    return true;
}

void ShowBlack(std::size_t index) {
    ShownSurface& surface = *cover.surfaces[index];
    QImage& black = cover.black[index];
    if (black.size() != surface.Size()) {
        black = QImage(surface.Size(), QImage::Format_RGB32);
        black.fill(Qt::black);
    }
    surface.Present(black, QRect(QPoint(), black.size()));
}

bool Hold(WaylandDisplay& compositor, WaylandHold hold) {
    if (hold == WaylandHold::InputInhibitor) {
        cover.inhibitor =
            zwlr_input_inhibit_manager_v1_get_inhibitor(compositor.inputInhibitManager);
        // Another client's inhibitor is a protocol error, which ends the connection.
        if (wl_display_roundtrip(compositor.display) < 0) {
            std::fprintf(stderr,
                         "vancal: another program keeps the input to itself; the saver does not "
                         "start\n");
            return false;
        }
    } else if (hold == WaylandHold::SessionLock) {
        cover.lock = ext_session_lock_manager_v1_lock(compositor.sessionLockManager);
        ext_session_lock_v1_add_listener(cover.lock, &LockListener, nullptr);
    }
    return true;
}

// Waits until every surface has its size, shows each black, then waits for the lock, when one
// is asked for: a compositor may grant it only once every output shows its lock surface.
bool Covered(WaylandDisplay& compositor) {
    const bool sized = AwaitCompositor(compositor, [] {
        if (cover.finished) return true;
        for (const auto& surface : cover.surfaces)
            if (!surface->Configured() && !surface->Closed()) return false;
        return true;
    });
    if (sized) {
        for (std::size_t i = 0; i < cover.surfaces.size(); ++i)
            ShowBlack(i);
    }
    const bool answered = sized && AwaitCompositor(compositor, [] {
                              return cover.lock == nullptr || cover.locked || cover.finished;
                          });
    if (!answered) {
        std::fprintf(stderr, "vancal: the compositor ended the connection\n");
        return false;
    }
    if (cover.finished) {
        std::fprintf(stderr,
                     "vancal: the compositor did not lock the session (another program may hold "
                     "the lock); the saver does not start\n");
        return false;
    }
    return true;
}

}  // namespace

WaylandSaverOffer OfferOfWaylandCompositor() {
    const WaylandDisplay* compositor = detail::SessionCompositor();
    if (compositor == nullptr || compositor->compositor == nullptr || compositor->shm == nullptr ||
        compositor->subcompositor == nullptr)
        return {};
    return {compositor->layerShell != nullptr, compositor->sessionLockManager != nullptr,
            compositor->inputInhibitManager != nullptr && compositor->layerShell != nullptr};
}

WaylandHold HoldOffered(const WaylandSaverOffer& offer) {
    if (offer.sessionLock) return WaylandHold::SessionLock;
    if (offer.inputInhibitor) return WaylandHold::InputInhibitor;
    return WaylandHold::Nothing;
}

bool CoverOutputsWith(HWND window, WaylandHold hold, std::function<void()> pointerFound) {
    detail::WindowData* data = detail::Find(window);
    WaylandDisplay* compositor = detail::SessionCompositor();
    if (data == nullptr || data->surface->Pixels() == nullptr || compositor == nullptr ||
        compositor->outputs.empty() || cover.compositor != nullptr) {
        std::fprintf(stderr, "vancal: the compositor has no output for the saver\n");
        return false;
    }
    cover.compositor = compositor;
    cover.window = window;
    if (!Hold(*compositor, hold)) {
        Uncover();
        return false;
    }
    const detail::CoverRole role =
        cover.lock != nullptr ? detail::CoverRole::LockSurface : detail::CoverRole::OverlayLayer;
    for (wl_output* output : compositor->outputs) {
        cover.surfaces.push_back(
            std::make_unique<ShownSurface>(*compositor, role, output, cover.lock));
    }
    cover.black.resize(cover.surfaces.size());
    if (!Covered(*compositor)) {
        Uncover();  // what the compositor gave is given back
        return false;
    }

    ShownSurface& first = *cover.surfaces.front();
    data->surface = std::make_unique<detail::ShownImageSurface>(first, first.Size());
    data->image = QImage();
    // Qt paints nothing: the window's pixels go to the compositor.
    if (data->widget) data->widget->setUpdatesEnabled(false);
    data->needsPaint = true;  // erased and painted before its first frame, as a shown window
    MoveWindow(window, 0, 0, first.Size().width(), first.Size().height(), false);
    first.resized = [window](QSize size) {
        MoveWindow(window, 0, 0, size.width(), size.height(), true);
    };
    for (std::size_t i = 1; i < cover.surfaces.size(); ++i)
        cover.surfaces[i]->resized = [i](QSize) { ShowBlack(i); };
    std::vector<wl_surface*> covering;
    for (const auto& surface : cover.surfaces)
        covering.push_back(surface->Surface());
    detail::TakeSeatInput(*compositor, window, covering, std::move(pointerFound));
    detail::MirrorDialogsAbove(*compositor, window, &first);
    detail::ReadInMessageLoop(*compositor);
    return true;
}

bool CoverHoldsInput() {
    return cover.inhibitor != nullptr || (cover.lock != nullptr && cover.locked && !cover.finished);
}

void Uncover() {
    if (cover.compositor == nullptr) return;
    detail::MirrorDialogsAbove(*cover.compositor, HWND{}, nullptr);
    detail::TakeSeatInput(*cover.compositor, HWND{}, {});
    if (cover.lock != nullptr) {
        // Only a granted lock may be given back; a refused one is only destroyed.
        if (cover.locked && !cover.finished) {
            ext_session_lock_v1_unlock_and_destroy(cover.lock);
        } else {
            ext_session_lock_v1_destroy(cover.lock);
        }
        cover.lock = nullptr;
    }
    if (cover.inhibitor != nullptr) {
        zwlr_input_inhibitor_v1_destroy(cover.inhibitor);
        cover.inhibitor = nullptr;
    }
    cover.surfaces.clear();
    // Nothing goes unsent when the program ends right after.
    wl_display_roundtrip(cover.compositor->display);
    cover = Cover{};
}

}  // namespace platform
