// The layer-shell saver's own connection to the compositor: the globals it binds, and the
// reading of the compositor's events whenever its socket wakes the message loop.
#include "platform/ui/wayland_display.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "platform/ui/desktop.h"
#include "platform/ui/wayland_layer_shell.h"
#include "platform/ui/window.h"
#include "platform/wayland/ext-session-lock-v1-client.h"
#include "platform/wayland/wlr-input-inhibitor-unstable-v1-client.h"

namespace platform::detail {
namespace {

void OnCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
    auto& compositor = *static_cast<WaylandDisplay*>(data);
    compositor.seatCapabilities = capabilities;
    if (compositor.seatChanged) compositor.seatChanged();
}
void OnSeatName(void*, wl_seat*, const char*) {}
constexpr wl_seat_listener SeatListener{OnCapabilities, OnSeatName};

// A global of the compositor's that the saver binds, at the highest version it knows of.
template <typename Proxy>
void Bind(wl_registry* registry, std::uint32_t name, std::uint32_t offered,
          const wl_interface& interface, std::uint32_t known, Proxy*& into) {
    if (into != nullptr) return;  // the first of a kind is the one used
    into =
        static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, std::min(offered, known)));
}

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    auto& compositor = *static_cast<WaylandDisplay*>(data);
    const auto is = [interface](const wl_interface& known) {
        return std::strcmp(interface, known.name) == 0;
    };
    // wl_compositor 4 damages in buffer coordinates; the seat's version 5 releases its devices.
    if (is(wl_compositor_interface)) {
        Bind(registry, name, version, wl_compositor_interface, 4, compositor.compositor);
    } else if (is(wl_subcompositor_interface)) {
        Bind(registry, name, version, wl_subcompositor_interface, 1, compositor.subcompositor);
    } else if (is(wl_shm_interface)) {
        Bind(registry, name, version, wl_shm_interface, 1, compositor.shm);
    } else if (is(wl_seat_interface)) {
        if (compositor.seat != nullptr) return;
        Bind(registry, name, version, wl_seat_interface, 5, compositor.seat);
        wl_seat_add_listener(compositor.seat, &SeatListener, &compositor);
    } else if (is(zwlr_layer_shell_v1_interface)) {
        Bind(registry, name, version, zwlr_layer_shell_v1_interface, 1, compositor.layerShell);
    } else if (is(zwlr_input_inhibit_manager_v1_interface)) {
        Bind(registry, name, version, zwlr_input_inhibit_manager_v1_interface, 1,
             compositor.inputInhibitManager);
    } else if (is(ext_session_lock_manager_v1_interface)) {
        Bind(registry, name, version, ext_session_lock_manager_v1_interface, 1,
             compositor.sessionLockManager);
    } else if (is(wl_output_interface)) {
        compositor.outputs.push_back(
            static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1)));
    }
}

// An output that goes while the saver runs keeps its surface until the compositor closes
// it; nothing else the saver binds is expected to go.
void OnGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemoved};

WaylandDisplay* Connect() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return nullptr;
    auto* compositor = new WaylandDisplay;  // kept for the run, as Qt keeps its own
    compositor->display = display;
    compositor->registry = wl_display_get_registry(display);
    wl_registry_add_listener(compositor->registry, &RegistryListener, compositor);
    if (wl_display_roundtrip(display) < 0) {
        wl_display_disconnect(display);
        delete compositor;
        return nullptr;
    }
    return compositor;
}

// Reads what the socket holds and dispatches it, in the way that lets another reader of the
// same connection (a roundtrip) never lose an event.
void ReadEvents(WaylandDisplay& compositor) {
    wl_display* display = compositor.display;
    while (wl_display_prepare_read(display) != 0) {
        wl_display_dispatch_pending(display);
    }
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
        // The compositor has gone, or ended the connection: nothing shows the saver now.
        WatchDescriptor(wl_display_get_fd(display), {});
        PostQuitMessage(1);
        return;
    }
    SendRequests(compositor);
}

}  // namespace

WaylandDisplay* SessionCompositor() {
    if (!OnWaylandDesktop()) return nullptr;
    static WaylandDisplay* const compositor = Connect();
    return compositor;
}

void ReadInMessageLoop(WaylandDisplay& compositor) {
    if (compositor.readByMessageLoop) return;
    compositor.readByMessageLoop = true;
    WatchDescriptor(wl_display_get_fd(compositor.display),
                    [&compositor] { ReadEvents(compositor); });
    // Events already read into the queue wake no one: dispatched now.
    wl_display_dispatch_pending(compositor.display);
    SendRequests(compositor);
}

void SendRequests(WaylandDisplay& compositor) {
    // A full socket keeps the rest for the next send: the loop sends again after each event.
    wl_display_flush(compositor.display);
}

}  // namespace platform::detail
