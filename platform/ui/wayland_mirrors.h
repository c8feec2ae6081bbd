// The dialogs and message boxes a saver shows on a Wayland compositor: each on a surface of
// its own above the covering, centred on the output, taking the keyboard while it shows.
// Internal to the layer.
#pragma once

#include "platform/base/handles.h"

namespace platform::detail {

struct WaylandDisplay;

// From now on every top-level window of the program but `saver` shows, while Qt shows it, on
// such a surface, with what Qt draws for it; a null `saver` removes them all and stops.
void MirrorDialogsAbove(WaylandDisplay& compositor, HWND saver);

}  // namespace platform::detail
