// The connection to the session's Wayland compositor that the layer-shell saver draws and
// reads its input through, beside Qt's own: its globals, and its events read from the
// message loop. Internal to the layer.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_subcompositor;
struct wl_shm;
struct wl_seat;
struct wl_output;
struct zwlr_layer_shell_v1;
struct zwlr_input_inhibit_manager_v1;
struct ext_session_lock_manager_v1;

namespace platform::detail {

struct WaylandDisplay {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    // The seat's devices as it last announced them (WL_SEAT_CAPABILITY_*), and who is told
    // when they change: they are heard from the first roundtrip on, before anyone listens.
    std::uint32_t seatCapabilities = 0;
    std::function<void()> seatChanged;
    zwlr_layer_shell_v1* layerShell = nullptr;
    zwlr_input_inhibit_manager_v1* inputInhibitManager = nullptr;
    ext_session_lock_manager_v1* sessionLockManager = nullptr;
    // In the order the compositor announced them; the card goes on the first.
    std::vector<wl_output*> outputs;
    bool readByMessageLoop = false;
};

// The session's compositor, connected and its globals read on the first call; null when
// WAYLAND_DISPLAY names none that answers.
WaylandDisplay* SessionCompositor();

// Has the message loop read and dispatch the compositor's events from now on; a lost
// connection ends the loop with status 1.
void ReadInMessageLoop(WaylandDisplay& compositor);

// Sends the requests made so far. Every function that makes requests outside the
// compositor's own events calls it before it returns, as the loop then waits.
void SendRequests(WaylandDisplay& compositor);

}  // namespace platform::detail
