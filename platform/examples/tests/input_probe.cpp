// Tells whether another program holds the keyboard and the pointer of the X display, by
// trying to grab both on the root window, and lets go of what it got. Or holds the
// keyboard itself for a while, as another program might when a screen saver starts.
//
//   input-probe            prints "keyboard held pointer held" ("free" for what it could
//                          grab); exit status 1 when no display can be reached
//   input-probe hold MS    holds the keyboard for MS milliseconds; exit status 1 when it
//                          could not grab it
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// The status of a grab's reply, or -1 without a reply.
template <typename Reply>
int StatusOf(Reply* reply) {
    const int status = reply != nullptr ? reply->status : -1;
    std::free(reply);
    return status;
}

int GrabKeyboard(xcb_connection_t* connection, xcb_window_t root) {
    return StatusOf(
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr));
}

int GrabPointer(xcb_connection_t* connection, xcb_window_t root) {
    return StatusOf(xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 0, root, XCB_EVENT_MASK_POINTER_MOTION, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr));
}

}  // namespace

int main(int argc, char** argv) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0) {
        const bool holding = GrabKeyboard(connection, root) == XCB_GRAB_STATUS_SUCCESS;
        if (holding) std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
        xcb_disconnect(connection);
        return holding ? 0 : 1;
    }
    const bool keyboardHeld = GrabKeyboard(connection, root) == XCB_GRAB_STATUS_ALREADY_GRABBED;
    const bool pointerHeld = GrabPointer(connection, root) == XCB_GRAB_STATUS_ALREADY_GRABBED;
    xcb_disconnect(connection);  // lets go of any grab it got
    std::printf("keyboard %s pointer %s\n", keyboardHeld ? "held" : "free",
                pointerHeld ? "held" : "free");
    return 0;
}
