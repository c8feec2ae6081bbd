// The dialogs and message boxes a saver shows on a Wayland compositor: each on a part of the
// saver's surface, centred above it, while it shows. Internal to the layer.
#pragma once

#include "platform/base/handles.h"

namespace platform::detail {

struct WaylandDisplay;
class ShownSurface;

// From now on every top-level window of the program but `saver` shows, while Qt shows it, on
// such a part of `below`, with what Qt draws for it; a null `saver` removes them all and
// stops.
void MirrorDialogsAbove(WaylandDisplay& compositor, HWND saver, ShownSurface* below);

}  // namespace platform::detail
