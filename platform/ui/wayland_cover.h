// The saver's screen on a Wayland compositor that offers the layer shell: every output
// covered, the saver window's client area on the first, the input it takes there, and the
// compositor's lock or input inhibitor for a protected saver. Not calls of the old desktop.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/handles.h"

namespace platform {

// What the session's compositor offers a saver; nothing when there is none, or none answers.
struct WaylandSaverOffer {
    bool layerShell = false;      // it lets a program cover the outputs
    bool sessionLock = false;     // its own lock, which stays when the locker dies
    bool inputInhibitor = false;  // input to the saver alone, while it lives
};
WaylandSaverOffer OfferOfWaylandCompositor();

// How a protected saver holds the input there: through the session lock where it is offered,
// else the input inhibitor, else not at all.
enum class WaylandHold : std::uint8_t { Nothing, SessionLock, InputInhibitor };
WaylandHold HoldOffered(const WaylandSaverOffer& offer);

// Covers every output with a black surface that takes the keyboard and the pointer, and
// draws the window's client area (a window of the layer drawn in the program) on the first,
// sized to it; keys, buttons and moves there come to the window as they would from its own
// widget. With `hold` other than Nothing, the session is locked or the input inhibited first,
// and the covering is the lock's. The window's top-level dialogs show on surfaces of their
// own above it while they are shown. False, having said why on the error output, when the
// compositor refuses (another program holds the lock) or the window cannot move there.
// `pointerFound` is called when the pointer's place is first known, before any move comes.
bool CoverOutputsWith(HWND window, WaylandHold hold, std::function<void()> pointerFound);

// Whether the covering holds the input: the lock has been granted, or the inhibitor is in
// force.
bool CoverHoldsInput();

// Gives the lock or the inhibitor back and removes the covering, as the saver ends with its
// password given; a saver killed meanwhile leaves a lock in place.
void Uncover();

}  // namespace platform
