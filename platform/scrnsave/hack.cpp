// The saver drawn into another program's window, as a host screen saver (one that owns the
// locking and the input) runs its savers: the card is drawn offscreen and its pixels sent to
// the host's window; the saver ends when the window goes or on SIGTERM.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/scrnsave/scrnsave.h"

namespace platform {
namespace {

// Closes the connection to the host's display on every way out. A failed connect still gives
// a connection, which must be closed too.
struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using HostConnection = std::unique_ptr<xcb_connection_t, Disconnect>;

// The host window as the saver draws into it: its size, and a graphics context.
struct Host {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_NONE;
    xcb_gcontext_t context = 0;
    std::uint8_t depth = 0;
    int width = 0, height = 0;
};

// Whether the window's visual takes the 32-bit pixels the card is drawn in: true colour,
// 24 or 32 bits deep, red, green and blue in the usual places, 32 bits a pixel.
bool TakesOurPixels(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    if (attributes == nullptr) return false;
    const xcb_visualid_t visual = attributes->visual;
    std::free(attributes);
    bool fits = false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem != 0;
         xcb_format_next(&format)) {
        if (format.data->depth == depth && format.data->bits_per_pixel != 32) return false;
    }
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem != 0; xcb_screen_next(&screen)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem != 0;
             xcb_depth_next(&depths)) {
            for (auto type = xcb_depth_visuals_iterator(depths.data); type.rem != 0;
                 xcb_visualtype_next(&type)) {
                if (type.data->visual_id != visual) continue;
                fits = type.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       (depth == 24 || depth == 32) && type.data->red_mask == 0xFF0000 &&
                       type.data->green_mask == 0x00FF00 && type.data->blue_mask == 0x0000FF;
            }
        }
    }
    return fits;
}

// Sends the saver window's pixels to the host window: all of them, or only the part drawn
// since they were last sent, in bands the request size allows.
void SendPixels(const Host& host, HWND window, bool all) {
    const WindowPixels pixels = GetWindowPixels(window);
    if (pixels.pixels == nullptr) return;
    const RECT part = all ? RECT{0, 0, static_cast<std::int16_t>(pixels.width),
                                 static_cast<std::int16_t>(pixels.height)}
                          : pixels.changed;
    const int left = part.left, top = part.top;
    const int width = std::min<int>(part.right, host.width) - left;
    const int height = std::min<int>(part.bottom, host.height) - top;
    if (width <= 0 || height <= 0) return;
    const std::uint32_t maxBytes = xcb_get_maximum_request_length(host.connection) * 4 - 64;
    const int bandRows =
        std::max(1, static_cast<int>(maxBytes / (static_cast<unsigned>(width) * 4)));
    std::vector<std::uint32_t> band;
    for (int bandTop = top; bandTop < top + height; bandTop += bandRows) {
        const int rows = std::min(bandRows, top + height - bandTop);
        band.resize(static_cast<std::size_t>(width) * rows);
        for (int row = 0; row < rows; ++row) {
            const auto* from = reinterpret_cast<const std::uint8_t*>(pixels.pixels) +
                               static_cast<std::size_t>(bandTop + row) * pixels.stride +
                               static_cast<std::size_t>(left) * 4;
            std::memcpy(&band[static_cast<std::size_t>(row) * width], from,
                        static_cast<std::size_t>(width) * 4);
        }
        xcb_put_image(host.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, host.window, host.context,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows),
                      static_cast<std::int16_t>(left), static_cast<std::int16_t>(bandTop), 0,
                      host.depth, static_cast<std::uint32_t>(band.size() * 4),
                      reinterpret_cast<const std::uint8_t*>(band.data()));
    }
    xcb_flush(host.connection);
}

// Takes the host's events: false once its window is gone.
bool HostEvents(Host& host, HWND window, bool& redraw) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(host.connection)) {
        const int kind = event->response_type & 0x7F;
        if (kind == XCB_EXPOSE) {
            redraw = true;
        } else if (kind == XCB_CONFIGURE_NOTIFY) {
            const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            host.width = configure->width;
            host.height = configure->height;
            MoveWindow(window, 0, 0, host.width, host.height, true);
            redraw = true;
        } else if (kind == XCB_DESTROY_NOTIFY) {
            std::free(event);
            return false;
        }
        std::free(event);
    }
    return xcb_connection_has_error(host.connection) == 0;
}

}  // namespace

int RunInHostWindow(int argc, char** argv, const ScreenSaverProgram& program,
                    unsigned long hostWindow, bool root) {
    if (RefusedOnWayland()) return NeedsXStatus;
    const HostConnection connection(xcb_connect(nullptr, nullptr));
    Host host;
    host.connection = connection.get();
    if (xcb_connection_has_error(host.connection) != 0) {
        std::fprintf(stderr, "vancal: no display could be opened\n");
        return NoDisplayStatus;
    }
    host.window = root ? xcb_setup_roots_iterator(xcb_get_setup(host.connection)).data->root
                       : static_cast<xcb_window_t>(hostWindow);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
        host.connection, xcb_get_geometry(host.connection, host.window), nullptr);
    if (geometry == nullptr) {
        std::fprintf(stderr, "vancal: there is no window 0x%lx to draw in\n", hostWindow);
        return EXIT_FAILURE;
    }
    host.width = geometry->width;
    host.height = geometry->height;
    host.depth = geometry->depth;
    std::free(geometry);
    if (!TakesOurPixels(host.connection, host.window, host.depth)) {
        std::fprintf(stderr, "vancal: the window's colours are not 24-bit true colour\n");
        return EXIT_FAILURE;
    }
    const std::uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(host.connection, host.window, XCB_CW_EVENT_MASK, &events);
    host.context = xcb_generate_id(host.connection);
    xcb_create_gc(host.connection, host.context, host.window, 0, nullptr);
    xcb_flush(host.connection);

    // The card is drawn offscreen; only its pixels go to the host.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!StartDesktop(argc, argv)) {
        std::fprintf(stderr, "vancal: %s\n", DesktopProblemText().c_str());
        return EXIT_FAILURE;
    }
    StartScreenSaverLibrary(program);
    if (!RegisterScreenSaverClass(program) || !QuitOnEndingSignals()) {
        return EXIT_FAILURE;
    }
    const HWND window = CreateWindow(ScreenSaverClassName, nullptr, WS_POPUP, 0, 0, host.width,
                                     host.height, HWND{}, screenSaver.instance, 0);
    if (!window) {
        return EXIT_FAILURE;
    }
    // The host's events wake the loop at once, however long the card's timer waits; they
    // are read after the message that woke it.
    const int hostDescriptor = xcb_get_file_descriptor(host.connection);
    WatchDescriptor(hostDescriptor, [window] { PostMessage(window, WM_NULL, 0, 0); });
    SendPixels(host, window, true);  // black, until the first tick draws the card
    MSG message;
    bool running = true;
    bool redrawAll = false;
    while (running && GetMessage(&message, HWND{}, 0, 0)) {
        DispatchMessage(&message);
        running = HostEvents(host, window, redrawAll);
        // After a tick, what it drew; after an expose or a new size, everything.
        if (running && (redrawAll || message.message == WM_TIMER)) {
            SendPixels(host, window, redrawAll);
            redrawAll = false;
            // Events xcb read while it sent wait in its own queue, not on the socket.
            running = HostEvents(host, window, redrawAll);
            if (redrawAll) PostMessage(window, WM_NULL, 0, 0);
        }
    }
    WatchDescriptor(hostDescriptor, {});
    if (IsWindow(window)) DestroyWindow(window);
    return EXIT_SUCCESS;
}

}  // namespace platform
