// Tells whether another program holds the keyboard and the pointer of the X display, by
// trying to grab both on the root window, and lets go of what it got. Or holds the
// keyboard itself until it is let go, as another program might when a screen saver starts.
//
//   input-probe            prints "keyboard held pointer held" ("free" for what it could
//                          grab); exit status 1 when no display can be reached
//   input-probe hold       holds the keyboard until it is killed, and prints "holding"
//                          once it does; exit status 1 when it could not grab it
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    if (argc == 2 && std::strcmp(argv[1], "hold") == 0) {
        if (GrabKeyboard(connection, root) != XCB_GRAB_STATUS_SUCCESS) return 1;
        // The test lets go by killing it: the server ends the grab with the connection.
        std::puts("holding");
        std::fflush(stdout);
        for (;;)
            pause();
    }
    const bool keyboardHeld = GrabKeyboard(connection, root) == XCB_GRAB_STATUS_ALREADY_GRABBED;
    const bool pointerHeld = GrabPointer(connection, root) == XCB_GRAB_STATUS_ALREADY_GRABBED;
    xcb_disconnect(connection);  // lets go of any grab it got
    std::printf("keyboard %s pointer %s\n", keyboardHeld ? "held" : "free",
                pointerHeld ? "held" : "free");
    return 0;
}
