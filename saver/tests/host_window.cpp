// A window of another program for the saver to draw in, as a host screen saver makes one:
// a black top-level window the size asked for, at the screen's corner (white with `white`, as
// a host's own background may be). Prints its number, then keeps it until standard input
// closes or a line comes, and destroys it. With `destroy`, destroys a window another program
// made, as a hostile client could.
//
//   host-window WIDTH HEIGHT [white]
//   host-window destroy ID
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) return 1;
    if (std::strcmp(argv[1], "destroy") == 0) {
        const auto id = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
        xcb_generic_error_t* error =
            xcb_request_check(connection, xcb_destroy_window_checked(connection, id));
        std::free(error);
        xcb_disconnect(connection);
        return error == nullptr ? 0 : 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const bool white = argc == 4 && std::strcmp(argv[3], "white") == 0;
    // Its background, and no window manager.
    const std::uint32_t values[] = {white ? screen->white_pixel : screen->black_pixel, 1};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0,
                      static_cast<std::uint16_t>(std::atoi(argv[1])),
                      static_cast<std::uint16_t>(std::atoi(argv[2])), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    std::printf("0x%x\n", window);
    std::fflush(stdout);
    std::getchar();
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
    xcb_disconnect(connection);
    return 0;
}
