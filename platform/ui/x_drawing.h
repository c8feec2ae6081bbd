// The fast path for drawing on an X screen: the server holds a window's client area, and a
// bitmap copied into it lives in a server pixmap. Internal to the layer; only the choice of
// a window's surface asks for it.
#pragma once

#include <QSize>
#include <memory>

#include "platform/ui/drawing_surface.h"

namespace platform::detail {

// The surface on Qt's X screen for a new top-level window, when the screen takes the
// program's pixels; null leaves the window on its image.
std::unique_ptr<DrawingSurface> MakeXServerSurface(WindowData& window, QSize size);

}  // namespace platform::detail
