// Tells whether another program holds the keyboard and the pointer of the X display, by
// trying to grab both on the root window, and lets go of what it got. Or holds the
// keyboard itself until it is let go, as another program might when a screen saver starts.
//
//   input-probe            prints "keyboard held pointer held" ("free" for what it could
//                          grab); exit status 1 when no display can be reached
//   input-probe hold       holds the keyboard until it is killed, and prints "holding"
//                          once it does; exit status 1 when it could not grab it
//   input-probe lend KEYSYM...
//                          puts each key symbol (a number, 0x5cd for Arabic hah) that no
//                          key has on a key that has none, for good, so that xdotool types
//                          it without lending a key for a moment and taking it back, which
//                          a program may read after the key itself; exit status 1 when no
//                          free key is left
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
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

// Puts the symbols on keys that have none. The keyboard map stays so until the server ends.
int Lend(xcb_connection_t* connection, int count, char** names) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_keycode_t first = setup->min_keycode;
    const int keys = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, static_cast<std::uint8_t>(keys)),
        nullptr);
    if (map == nullptr) return 1;
    const int perKey = map->keysyms_per_keycode;
    xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map);
    auto keyHas = [&](int key, xcb_keysym_t symbol) {
        for (int column = 0; column < perKey; ++column)
            if (symbols[key * perKey + column] == symbol) return true;
        return false;
    };
    int status = 0;
    for (int i = 0; i < count && status == 0; ++i) {
        const auto symbol = static_cast<xcb_keysym_t>(std::strtoul(names[i], nullptr, 0));
        bool mapped = false;
        for (int key = 0; key < keys && !mapped; ++key)
            mapped = keyHas(key, symbol);
        if (mapped) continue;
        int spare = -1;
        for (int key = keys - 1; key >= 0 && spare < 0; --key) {
            bool empty = true;
            for (int column = 0; column < perKey; ++column)
                empty = empty && symbols[key * perKey + column] == 0;
            if (empty) spare = key;
        }
        if (spare < 0) {
            status = 1;
            break;
        }
        for (int column = 0; column < perKey; ++column)
            symbols[spare * perKey + column] = column < 2 ? symbol : 0;
        xcb_change_keyboard_mapping(connection, 1, static_cast<xcb_keycode_t>(first + spare),
                                    static_cast<std::uint8_t>(perKey),
                                    &symbols[std::ptrdiff_t{spare} * perKey]);
    }
    std::free(map);
    // A round trip: the server has taken every change when the probe ends.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (argc >= 3 && std::strcmp(argv[1], "lend") == 0) {
        const int status = Lend(connection, argc - 2, argv + 2);
        xcb_disconnect(connection);
        return status;
    }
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
