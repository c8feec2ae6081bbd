// The saver drawn into another program's window, as a host screen saver (one that owns the
// locking and the input) runs its savers: the desktop layer runs offscreen and draws the
// saver window's client area straight into the host's window; the saver ends when the window
// goes or on SIGTERM.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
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

// The host window the saver draws into, and its size.
struct Host {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_NONE;
    int width = 0, height = 0;
    std::vector<RECT> exposed;  // the parts of one exposure given so far
};

// Gathers one exposure's parts, and has them put back once its last part has come.
void OnExpose(Host& host, HWND window, const xcb_expose_event_t& expose) {
    host.exposed.push_back(RECT{static_cast<std::int16_t>(expose.x),
                                static_cast<std::int16_t>(expose.y),
                                static_cast<std::int16_t>(expose.x + expose.width),
                                static_cast<std::int16_t>(expose.y + expose.height)});
    if (expose.count != 0) return;  // more of the same exposure follows
    RepaintExposedParts(window, host.exposed.data(), static_cast<int>(host.exposed.size()));
    host.exposed.clear();
}

// Takes the host's events: false once its window is gone. An exposed part is put back from
// what the saver window showed there; what was drawn where the window has grown is gone, so
// the saver window paints afresh.
bool HostEvents(Host& host, HWND window) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(host.connection)) {
        const int kind = event->response_type & 0x7F;
        if (kind == XCB_EXPOSE) {
            OnExpose(host, window, *reinterpret_cast<xcb_expose_event_t*>(event));
        } else if (kind == XCB_CONFIGURE_NOTIFY) {
            const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            host.width = configure->width;
            host.height = configure->height;
            MoveWindow(window, 0, 0, host.width, host.height, true);
            InvalidateRect(window, nullptr, true);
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
    std::free(geometry);
    const std::uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(host.connection, host.window, XCB_CW_EVENT_MASK, &events);
    xcb_flush(host.connection);

    // Qt draws nothing on a screen of its own: the layer draws into the host's window.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!StartDesktop(argc, argv)) {
        std::fprintf(stderr, "vancal: %s\n", DesktopProblemText().c_str());
        return EXIT_FAILURE;
    }
    StartScreenSaverLibrary(program);
    if (!RegisterScreenSaverClass(program) || !QuitOnEndingSignals()) {
        return EXIT_FAILURE;
    }
    // Made a pixel small and sized once it draws on the host: the layer never holds an image
    // of the host window's size.
    const HWND window = CreateWindow(ScreenSaverClassName, nullptr, WS_POPUP, 0, 0, 1, 1, HWND{},
                                     screenSaver.instance, 0);
    if (!window) {
        return EXIT_FAILURE;
    }
    if (!DrawIntoXWindow(window, host.connection, host.window)) {
        std::fprintf(stderr, "vancal: the window's colours are not 24-bit true colour\n");
        DestroyWindow(window);
        return EXIT_FAILURE;
    }
    MoveWindow(window, 0, 0, host.width, host.height, false);
    // The host's events wake the loop at once, however long the card's timer waits; they
    // are read after the message that woke it.
    const int hostDescriptor = xcb_get_file_descriptor(host.connection);
    WatchDescriptor(hostDescriptor, [window] { PostMessage(window, WM_NULL, 0, 0); });
    MSG message;
    bool running = true;
    while (running && GetMessage(&message, HWND{}, 0, 0)) {
        DispatchMessage(&message);
        // Also the events xcb read while the message drew: they wait in its own queue, not
        // on the socket.
        running = HostEvents(host, window);
    }
    WatchDescriptor(hostDescriptor, {});
    if (IsWindow(window)) DestroyWindow(window);
    return EXIT_SUCCESS;
}

}  // namespace platform
