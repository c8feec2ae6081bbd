// Tells whether another program holds the keyboard and the pointer of the X display, by
// trying to grab both on the root window, and lets go of what it got.
//
//   input-probe    prints "keyboard held pointer held" ("free" for what it could grab);
//                  exit status 1 when no display can be reached
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Whether a grab's reply says that it was refused because another client holds the device.
template <typename Reply>
bool HeldElsewhere(Reply* reply) {
    const bool held = reply != nullptr && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    std::free(reply);
    return held;
}

}  // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const bool keyboardHeld = HeldElsewhere(
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr));
    const bool pointerHeld = HeldElsewhere(xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 0, root, XCB_EVENT_MASK_POINTER_MOTION, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr));
    xcb_disconnect(connection);  // lets go of any grab it got
    std::printf("keyboard %s pointer %s\n", keyboardHeld ? "held" : "free",
                pointerHeld ? "held" : "free");
    return 0;
}
