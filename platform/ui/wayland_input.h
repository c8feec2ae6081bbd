// The seat's keyboard and pointer on the saver's surfaces of a Wayland compositor, handed to
// Qt's widgets as their own input events, so that they become messages as on X. Internal to
// the layer.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/handles.h"

struct wl_surface;
class QWidget;

namespace platform::detail {

struct WaylandDisplay;

// Takes the keyboard and the pointer of the compositor's seat for the window: input on any
// of `surfaces` goes to the window, keys to the dialog shown above it while one has the
// focus. `pointerFound` is called when the pointer's place is first known, before any move
// is given. A null window gives them back.
void TakeSeatInput(WaylandDisplay& compositor, HWND window,
                   const std::vector<wl_surface*>& surfaces,
                   std::function<void()> pointerFound = {});
// Has the pointer's input on `surface` go to `widget`, or to nothing more with a null one.
void RouteSurfaceInput(wl_surface* surface, QWidget* widget);

}  // namespace platform::detail
