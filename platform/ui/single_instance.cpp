// One instance of a program per desktop session: a local socket in the user's runtime folder,
// named after the program and the display, that a later start connects to.
//
// A socket rather than a name on the session bus: it needs no bus (a bare X session or a test
// display has none), the runtime folder is the user's alone, and the display in its name keeps
// two sessions of one user apart. A claim is made under a lock, so that two starts at once
// cannot both hold it, and a socket left by a program that died is taken over.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/ui/objects.h"

namespace platform {
namespace {

// How long a later start waits for the holder to say it has been told.
constexpr int AnswerWaitMs = 5000;

// A descriptor closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int value) : value_(value) {}
    ~Descriptor() {
        if (value_ >= 0) close(value_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return value_; }
    int Release() { return std::exchange(value_, -1); }

  private:
    int value_;
};

// The display the session shows on: the Wayland one where there is one, else X's. Letters
// that a file name cannot hold become '_'.
std::string SessionName() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x = std::getenv("DISPLAY");
    std::string name = wayland != nullptr && *wayland != 0 ? std::string("wayland-") + wayland
                       : x != nullptr                      ? std::string("x") + x
                                                           : std::string("none");
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return name;
}

bool Connect(int socket, const sockaddr_un& address) {
    return connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// The connection itself is the request: the holder answers each one it accepts, and a
// request byte written here could meet a holder that has already answered and closed.
void TellHolder(int socket) {
    pollfd answer{socket, POLLIN, 0};
    if (poll(&answer, 1, AnswerWaitMs) == 1) {
        char reply = 0;
        [[maybe_unused]] const ssize_t got = read(socket, &reply, 1);
    }
}

// Answers each later start: runs the holder's function, then says so.
void Listen(int listening, std::function<void()> startedAgain) {
    WatchDescriptor(listening, [listening, startedAgain = std::move(startedAgain)] {
        const Descriptor caller(accept4(listening, nullptr, nullptr, SOCK_CLOEXEC));
        if (caller.Get() < 0) return;
        startedAgain();
        const char byte = 'k';
        // A later start that has given up waiting must not end the holder with SIGPIPE.
        [[maybe_unused]] const ssize_t written = send(caller.Get(), &byte, 1, MSG_NOSIGNAL);
    });
}

}  // namespace

InstanceClaim ClaimSingleInstance(const char* name, std::function<void()> startedAgain) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (name == nullptr || runtime == nullptr || *runtime == 0) return InstanceClaim::Failed;
    const std::string folder = std::string(runtime) + "/vancal";
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return InstanceClaim::Failed;
    const std::string base = folder + "/" + name + "-" + SessionName();
    const std::string path = base + ".socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return InstanceClaim::Failed;
    std::memcpy(address.sun_path, path.c_str(), path.size());

    const Descriptor lock(open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.Get() < 0 || flock(lock.Get(), LOCK_EX) != 0) return InstanceClaim::Failed;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.Get() < 0) return InstanceClaim::Failed;
    if (Connect(socket.Get(), address)) {
        TellHolder(socket.Get());
        return InstanceClaim::TheHolderWasTold;
    }
    // No holder answers: whatever socket is there was left by one that has ended.
    unlink(path.c_str());
    if (bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(socket.Get(), 4) != 0)
        return InstanceClaim::Failed;
    Listen(socket.Release(), std::move(startedAgain));
    return InstanceClaim::Held;
}

}  // namespace platform
