// Times a program's first paint on the X display as the server sees it, and with --key the
// paint of the window that a key opens, then reads the program's resident memory.
//
//   paint-clock [--key KEYSYM] -- PROGRAM [ARGUMENT...]
//
// Every top-level window the program makes is watched for damage from the moment it is
// created; its first drawing is its first paint, and that window is given the keyboard. Once
// all has stayed still for a while, Alt with KEYSYM (a number, 0x5ca for Arabic teh) is
// pressed through XTEST; the first drawing of a window made after that press is the
// dialog's paint. When all is still again the program's VmRSS is read, and it is ended.
// Prints "first_paint_ms start_cpu_ms dialog_ms dialog_cpu_ms rss_kb": the times from exec
// and from the key to the paint, and the processor time the program's threads spent from
// exec, and from the key, until all was still, which a busy machine disturbs less (the
// dialog's two are "-" without --key). The key must already be on the keyboard map
// (input-probe lend puts it there).
#include <poll.h>
#include <signal.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// How long the windows must stay undrawn to count as painted and settled.
constexpr auto Settle = std::chrono::milliseconds(400);
constexpr auto GiveUp = std::chrono::seconds(30);
constexpr std::uint32_t AltKeysym = 0xffe9;  // Alt_L
constexpr std::uint8_t ReportNonEmpty = 3;
constexpr std::uint8_t KeyPress = 2;
constexpr std::uint8_t KeyRelease = 3;

double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "paint-clock: %s\n", what);
    std::exit(1);
}

// Sends one extension request built by hand: the wire layouts are fixed, and the server
// needs nothing but them.
class Extension {
  public:
    Extension(xcb_connection_t* connection, const char* name) : connection_(connection) {
        id_.name = name;
        id_.global_id = 0;
        const xcb_query_extension_reply_t* reply = xcb_get_extension_data(connection, &id_);
        if (reply == nullptr || reply->present == 0) Fail("the server lacks an extension");
        firstEvent_ = reply->first_event;
    }
    std::uint8_t FirstEvent() const { return firstEvent_; }

    // `words` holds the whole request, its first word the header xcb fills in.
    template <std::size_t Words>
    unsigned Send(std::uint8_t minor, std::array<std::uint32_t, Words>& words, bool reply) {
        std::array<iovec, 3> parts{};
        parts[2].iov_base = words.data();
        parts[2].iov_len = Words * 4;
        const xcb_protocol_request_t request{1, &id_, minor,
                                             reply ? std::uint8_t{0} : std::uint8_t{1}};
        return xcb_send_request(connection_, reply ? XCB_REQUEST_CHECKED : 0, &parts[2], &request);
    }

  private:
    xcb_connection_t* connection_;
    xcb_extension_t id_{};
    std::uint8_t firstEvent_ = 0;
};

xcb_keycode_t KeycodeOf(xcb_connection_t* connection, std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        connection,
        xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    if (map == nullptr) return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t found = 0;
    for (int key = 0; key < count && found == 0; ++key) {
        for (int column = 0; column < map->keysyms_per_keycode; ++column) {
            if (symbols[key * map->keysyms_per_keycode + column] == keysym) {
                found = static_cast<xcb_keycode_t>(setup->min_keycode + key);
                break;
            }
        }
    }
    std::free(map);
    return found;
}

// The processor time all the program's threads have run, in milliseconds.
double ProcessorMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream stat(task.path() / "schedstat");
        unsigned long long nanoseconds = 0;
        if (stat >> nanoseconds) total += static_cast<double>(nanoseconds) / 1e6;
    }
    return total;
}

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

class Clocked {
  public:
    explicit Clocked(xcb_connection_t* connection)
        : connection_(connection),
          root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
          damage_(connection, "DAMAGE"),
          test_(connection, "XTEST") {
        std::array<std::uint32_t, 3> version{0, 1, 1};
        const unsigned sequence = damage_.Send(0, version, true);
        std::free(xcb_wait_for_reply(connection, sequence, nullptr));
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    // Waits for the program's events until a window made after `since` has painted and
    // every window has stayed still for Settle; the time of that first paint.
    std::optional<Clock::time_point> PaintAfter(Clock::time_point since, pid_t program) {
        std::optional<Clock::time_point> painted;
        Clock::time_point lastDrawn = Clock::now();
        const Clock::time_point end = Clock::now() + GiveUp;
        pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (Clock::now() < end) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const Clock::time_point now = Clock::now();
                const std::uint8_t type = event->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY) {
                    const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                    if (created->parent == root_) Watch(created->window, now);
                } else if (type == damage_.FirstEvent()) {
                    std::uint32_t drawable = 0;
                    std::uint32_t damage = 0;
                    std::memcpy(&drawable, reinterpret_cast<char*>(event) + 4, 4);
                    std::memcpy(&damage, reinterpret_cast<char*>(event) + 8, 4);
                    std::array<std::uint32_t, 4> subtract{0, damage, 0, 0};
                    damage_.Send(3, subtract, false);
                    xcb_flush(connection_);
                    lastDrawn = now;
                    const auto made = created_.find(drawable);
                    if (!painted && made != created_.end() && made->second >= since) {
                        painted = now;
                        if (firstWindow_ == 0) {
                            // It takes the keyboard now, so that what that redraws is
                            // over before the key.
                            firstWindow_ = drawable;
                            xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT,
                                                firstWindow_, XCB_CURRENT_TIME);
                            xcb_flush(connection_);
                        }
                    }
                }
                std::free(event);
            }
            if (xcb_connection_has_error(connection_) != 0) Fail("the X connection broke");
            if (waitpid(program, nullptr, WNOHANG) == program) Fail("the program ended early");
            if (painted && Clock::now() - lastDrawn >= Settle) {
                processorWhenStill_ = ProcessorMs(program);
                return painted;
            }
            poll(&descriptor, 1, 20);
        }
        return std::nullopt;
    }

    // Presses Alt with the key, for the first painted window, which has the keyboard; the
    // time of the key's press.
    Clock::time_point PressWithAlt(xcb_keycode_t key) {
        const xcb_keycode_t alt = KeycodeOf(connection_, AltKeysym);
        Fake(KeyPress, alt);
        Sync();
        const Clock::time_point pressed = Clock::now();
        Fake(KeyPress, key);
        Fake(KeyRelease, key);
        Fake(KeyRelease, alt);
        xcb_flush(connection_);
        return pressed;
    }

    // The program's processor time when the last PaintAfter found all still.
    double ProcessorWhenStill() const { return processorWhenStill_; }

  private:
    void Watch(xcb_window_t window, Clock::time_point now) {
        std::array<std::uint32_t, 4> create{0, xcb_generate_id(connection_), window,
                                            ReportNonEmpty};
        damage_.Send(1, create, false);
        xcb_flush(connection_);
        created_[window] = now;
    }

    // XTEST's fake input: type, detail, time, root, position, device, in nine words.
    void Fake(std::uint8_t type, xcb_keycode_t key) {
        std::array<std::uint32_t, 9> input{};
        input[1] = static_cast<std::uint32_t>(type) | (static_cast<std::uint32_t>(key) << 8);
        test_.Send(2, input, false);
    }

    // A round trip: everything sent before has been handled.
    void Sync() {
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    Extension damage_;
    Extension test_;
    std::map<xcb_window_t, Clock::time_point> created_;
    xcb_window_t firstWindow_ = 0;
    double processorWhenStill_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t keysym = 0;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
        if (std::strcmp(argv[at], "--key") == 0 && at + 1 < argc) {
            keysym = static_cast<std::uint32_t>(std::strtoul(argv[++at], nullptr, 0));
        } else {
            Fail("usage: paint-clock [--key KEYSYM] -- PROGRAM [ARGUMENT...]");
        }
    }
    if (at + 1 >= argc) Fail("usage: paint-clock [--key KEYSYM] -- PROGRAM [ARGUMENT...]");
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) Fail("no display could be opened");
    Clocked clocked(connection);
    const xcb_keycode_t key = keysym != 0 ? KeycodeOf(connection, keysym) : 0;
    if (keysym != 0 && key == 0) Fail("no key carries the key symbol");

    const Clock::time_point started = Clock::now();
    const pid_t program = fork();
    if (program == 0) {
        execvp(argv[at + 1], argv + at + 1);
        std::_Exit(127);
    }
    const std::optional<Clock::time_point> painted = clocked.PaintAfter(started, program);
    if (!painted) Fail("the program painted no window");
    const double paintProcessor = clocked.ProcessorWhenStill();
    std::string dialog = "- -";
    if (key != 0) {
        const double pressedProcessor = ProcessorMs(program);
        const Clock::time_point pressed = clocked.PressWithAlt(key);
        const std::optional<Clock::time_point> shown = clocked.PaintAfter(pressed, program);
        if (!shown) Fail("the key opened no window");
        char text[64];
        std::snprintf(text, sizeof text, "%.2f %.2f", MsBetween(pressed, *shown),
                      clocked.ProcessorWhenStill() - pressedProcessor);
        dialog = text;
    }
    const long resident = ResidentKb(program);
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    std::printf("%.2f %.2f %s %ld\n", MsBetween(started, *painted), paintProcessor, dialog.c_str(),
                resident);
    xcb_disconnect(connection);
    return 0;
}
