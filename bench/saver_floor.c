/* The least a sliding card can cost the X server and its client: a card-sized image put
 * once into a server pixmap, then each tick one CopyArea of it into a black full-screen
 * window and one 1-pixel-wide black fill of the strip it has left. The yardstick that
 * saver_load.sh sets the saver beside.
 *
 *   saver-floor [TICK_MS]      (50 unless given; 0 means 10, the saver's shortest tick)
 *   saver-floor --window-only  (only the black window, as a host makes one; prints its id)
 */
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

enum { CardWidth = 264, CardHeight = 302, CardTop = 70 };

static int64_t NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (int64_t)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

int main(int argc, char** argv) {
    const int windowOnly = argc > 1 && strcmp(argv[1], "--window-only") == 0;
    int tick = argc > 1 && !windowOnly ? atoi(argv[1]) : 50;
    if (tick < 10) tick = 10;
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;

    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t attributes[] = {screen->black_pixel, 1, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0,
                      screen->width_in_pixels, screen->height_in_pixels, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, attributes);
    xcb_map_window(connection, window);
    if (windowOnly) {
        xcb_flush(connection);
        printf("0x%x\n", window);
        fflush(stdout);
        xcb_generic_event_t* event;
        while ((event = xcb_wait_for_event(connection)) != NULL)
            free(event);
        return 0;
    }

    const xcb_gcontext_t black = xcb_generate_id(connection);
    const uint32_t foreground = screen->black_pixel;
    xcb_create_gc(connection, black, window, XCB_GC_FOREGROUND, &foreground);

    /* A card of some colour, put once; the image is freed before the loop starts. */
    const xcb_pixmap_t card = xcb_generate_id(connection);
    xcb_create_pixmap(connection, screen->root_depth, card, window, CardWidth, CardHeight);
    uint32_t* pixels = malloc((size_t)CardWidth * CardHeight * 4);
    if (pixels == NULL) return 1;
    for (int i = 0; i < CardWidth * CardHeight; ++i)
        pixels[i] = 0x00C0A060u + (uint32_t)(i % 97);
    for (int row = 0; row < CardHeight; row += 32) {
        const int rows = row + 32 <= CardHeight ? 32 : CardHeight - row;
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, card, black, CardWidth, (uint16_t)rows,
                      0, (int16_t)row, 0, screen->root_depth, (uint32_t)(CardWidth * rows * 4),
                      (const uint8_t*)(pixels + (size_t)row * CardWidth));
    }
    free(pixels);
    xcb_flush(connection);

    int x = 5, direction = 1;
    const int right = screen->width_in_pixels;
    int64_t next = NowMs() + tick;
    struct pollfd socket = {xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        const int64_t wait = next - NowMs();
        if (wait > 0 && poll(&socket, 1, (int)wait) > 0) {
            xcb_generic_event_t* event;
            while ((event = xcb_poll_for_event(connection)) != NULL)
                free(event);
            if (xcb_connection_has_error(connection)) return 0;
            continue;
        }
        next += tick;
        const int old = x;
        if (direction == 1 && x + CardWidth + 2 > right)
            direction = 0;
        else if (direction == 0 && x <= 0)
            direction = 1;
        else
            x += direction == 1 ? 1 : -1;
        xcb_copy_area(connection, card, window, black, 0, 0, (int16_t)x, CardTop, CardWidth,
                      CardHeight);
        if (x != old) {
            const xcb_rectangle_t strip = {(int16_t)(x > old ? old : x + CardWidth), CardTop, 1,
                                           CardHeight};
            xcb_poly_fill_rectangle(connection, window, black, 1, &strip);
        }
        xcb_flush(connection);
    }
}
