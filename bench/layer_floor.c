/* The least a sliding card can cost a Wayland compositor and its client: one overlay layer
 * surface over the first output, two shared-memory buffers of its size, and each tick the
 * card-sized image copied one pixel on into the buffer the compositor has released, with
 * the strips it has left in either buffer blacked, damaged and committed. The yardstick
 * that layer_saver_load.sh sets `vancal /s` beside on a compositor with the layer shell.
 *
 *   layer-floor [TICK_MS]      (50 unless given; 0 means 10, the saver's shortest tick)
 */
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include "platform/wayland/wlr-layer-shell-unstable-v1-client.h"

enum { CardWidth = 264, CardHeight = 302, CardTop = 70 };

struct Buffer {
    struct wl_buffer* buffer;
    uint32_t* pixels;
    int held;
    int cardAt; /* where this buffer last had the card drawn, -1 before */
};

struct Floor {
    struct wl_compositor* compositor;
    struct wl_shm* shm;
    struct zwlr_layer_shell_v1* layerShell;
    struct wl_output* output;
    int width, height, configured;
    struct Buffer buffers[2];
};

static int64_t NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (int64_t)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static void OnGlobal(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version) {
    struct Floor* floor = data;
    (void)version;
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        floor->compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 4);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        floor->shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0)
        floor->layerShell = wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1);
    else if (strcmp(interface, wl_output_interface.name) == 0 && floor->output == NULL)
        floor->output = wl_registry_bind(registry, name, &wl_output_interface, 1);
}
static void OnGlobalRemoved(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}
static const struct wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemoved};

static void OnConfigure(void* data, struct zwlr_layer_surface_v1* layer, uint32_t serial,
                        uint32_t width, uint32_t height) {
    struct Floor* floor = data;
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    floor->width = (int)width;
    floor->height = (int)height;
    floor->configured = 1;
}
static void OnClosed(void* data, struct zwlr_layer_surface_v1* layer) {
    (void)data, (void)layer;
    exit(0);
}
static const struct zwlr_layer_surface_v1_listener LayerListener = {OnConfigure, OnClosed};

static void OnRelease(void* data, struct wl_buffer* buffer) {
    (void)buffer;
    ((struct Buffer*)data)->held = 0;
}
static const struct wl_buffer_listener BufferListener = {OnRelease};

static int MakeBuffer(struct Floor* floor, struct Buffer* buffer) {
    const int stride = floor->width * 4;
    const size_t bytes = (size_t)stride * (size_t)floor->height;
    const int fd = memfd_create("layer-floor", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, (off_t)bytes) != 0) return 0;
    buffer->pixels = mmap(NULL, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (buffer->pixels == MAP_FAILED) return 0;
    memset(buffer->pixels, 0, bytes); /* black */
    struct wl_shm_pool* pool = wl_shm_create_pool(floor->shm, fd, (int32_t)bytes);
    buffer->buffer = wl_shm_pool_create_buffer(pool, 0, floor->width, floor->height, stride,
                                               WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    buffer->cardAt = -1;
    wl_buffer_add_listener(buffer->buffer, &BufferListener, buffer);
    return 1;
}

int main(int argc, char** argv) {
    int tick = argc > 1 ? atoi(argv[1]) : 50;
    if (tick < 10) tick = 10;
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) return 1;
    struct Floor floor = {0};
    wl_registry_add_listener(wl_display_get_registry(display), &RegistryListener, &floor);
    wl_display_roundtrip(display);
    if (floor.compositor == NULL || floor.shm == NULL || floor.layerShell == NULL) return 1;

    struct wl_surface* surface = wl_compositor_create_surface(floor.compositor);
    struct zwlr_layer_surface_v1* layer = zwlr_layer_shell_v1_get_layer_surface(
        floor.layerShell, surface, floor.output, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "layer-floor");
    zwlr_layer_surface_v1_add_listener(layer, &LayerListener, &floor);
    zwlr_layer_surface_v1_set_anchor(layer, 15); /* all four edges */
    zwlr_layer_surface_v1_set_exclusive_zone(layer, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer, 1);
    wl_surface_commit(surface);
    while (!floor.configured)
        if (wl_display_dispatch(display) < 0) return 1;
    for (int i = 0; i < 2; ++i)
        if (!MakeBuffer(&floor, &floor.buffers[i])) return 1;

    /* A card of some colour, made once. */
    uint32_t* card = malloc((size_t)CardWidth * CardHeight * 4);
    if (card == NULL) return 1;
    for (int i = 0; i < CardWidth * CardHeight; ++i)
        card[i] = 0x00C0A060u + (uint32_t)(i % 97);

    int x = 5, direction = 1;
    int64_t next = NowMs();
    struct pollfd socket = {wl_display_get_fd(display), POLLIN, 0};
    for (;;) {
        wl_display_flush(display);
        const int64_t wait = next - NowMs();
        if (wait > 0) {
            if (poll(&socket, 1, (int)wait) > 0) {
                if (wl_display_dispatch(display) < 0) return 0;
                continue;
            }
        }
        wl_display_dispatch_pending(display);
        next += tick;
        struct Buffer* spare = !floor.buffers[0].held   ? &floor.buffers[0]
                               : !floor.buffers[1].held ? &floor.buffers[1]
                                                        : NULL;
        if (spare == NULL) continue; /* the compositor is behind: this tick is skipped */
        if (direction == 1 && x + CardWidth + 2 > floor.width)
            direction = 0;
        else if (direction == 0 && x <= 0)
            direction = 1;
        else
            x += direction == 1 ? 1 : -1;
        /* The part this buffer must change: from where it last had the card to where it is. */
        const int from = spare->cardAt < 0 ? x : (spare->cardAt < x ? spare->cardAt : x);
        const int to = (spare->cardAt > x ? spare->cardAt : x) + CardWidth;
        for (int row = 0; row < CardHeight; ++row) {
            uint32_t* line = spare->pixels + (size_t)(CardTop + row) * (size_t)floor.width;
            memset(line + from, 0, (size_t)(to - from) * 4);
            memcpy(line + x, card + (size_t)row * CardWidth, (size_t)CardWidth * 4);
        }
        spare->cardAt = x;
        wl_surface_attach(surface, spare->buffer, 0, 0);
        wl_surface_damage_buffer(surface, from, CardTop, to - from, CardHeight);
        wl_surface_commit(surface);
        spare->held = 1;
    }
}
