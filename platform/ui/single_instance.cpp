// One instance of a program per desktop session: a local socket in a folder of the user's
// own, named after the program and the session's display, that a later start connects to.
//
// A socket rather than a name on the session bus: it needs no bus (a bare X session or a test
// display has none), the folder is the user's alone, and the display in its name keeps two
// sessions of one user apart. A claim is made under a lock, so that two starts at once cannot
// both hold it, and a socket left by a program that died is taken over. Every wait is bounded:
// a start that meets a holder stuck in its claim, or one that takes the call and never
// answers, says so instead of hanging or passing for told.
//
// The companion, vancal-desk, is the one program that claims a name on the bus instead
// (desk/single_instance.cpp): there the name is also its public interface.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/base/file_lock.h"
#include "platform/ui/objects.h"
#include "platform/ui/session_name.h"

namespace platform {
namespace {

// How long a later start waits for the holder to say it has been told, and for a place in
// its queue of calls.
constexpr int AnswerWaitMs = 5000;
// How long a start waits for another's claim: a claim itself takes a few milliseconds.
constexpr std::chrono::milliseconds LockWait{3000};
// Calls the holder keeps waiting while its message loop is busy: a burst of starts (a
// companion's clicks, a script) queues instead of waiting for a place.
constexpr int QueuedCalls = 64;

// A descriptor closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int value) : value_(value) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return value_; }
    int Release() { return std::exchange(value_, -1); }
    void Close() {
        if (value_ >= 0) close(std::exchange(value_, -1));
    }

  private:
    int value_;
};

// What went wrong with `what`, from errno: "cannot open F: No such file or directory".
std::string Problem(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The folder exists (made here when it does not), is a folder and not a link, is this user's,
// and no one else may enter it.
bool MadePrivate(const std::string& folder, std::string& why) {
    if (mkdir(folder.c_str(), 0700) == 0) {
        // The umask may have taken bits; the folder is new and ours, so its mode is set.
        chmod(folder.c_str(), 0700);
    } else if (errno != EEXIST) {
        why = Problem("cannot make " + folder);
        return false;
    }
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0) {
        why = Problem("cannot read " + folder);
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        why = folder + (S_ISLNK(status.st_mode) ? " is a link" : " is not a folder");
    } else if (status.st_uid != getuid()) {
        why = folder + " belongs to another user";
    } else if ((status.st_mode & 07777) != 0700) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", status.st_mode & 07777);
        why = folder + " is open to other users (mode " + mode + ")";
    }
    return why.empty();
}

// The session's runtime folder, when it names one of this user's folders.
bool UsableRuntimeFolder(const std::string& runtime) {
    struct stat status {};
    return !runtime.empty() && runtime.front() == '/' && stat(runtime.c_str(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == getuid();
}

// Where the sockets and locks live: "vancal" in the session's runtime folder, else
// "vancal-UID" in the temporary folder, which is shared with every user and so is used only
// when the checks find it this user's alone.
bool InstanceFolder(std::string& folder, std::string& why) {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (UsableRuntimeFolder(runtime)) {
        folder = runtime + "/vancal";
    } else {
        const std::string temporary = Environment("TMPDIR");
        folder = (temporary.empty() || temporary.front() != '/' ? std::string("/tmp") : temporary) +
                 "/vancal-" + std::to_string(getuid());
    }
    return MadePrivate(folder, why);
}

// The socket and the lock of `name`'s instance in this session.
struct Place {
    std::string socket;
    std::string lock;
    sockaddr_un address{};
};

bool PlaceOf(const char* name, Place& place, std::string& why) {
    std::string folder;
    if (!InstanceFolder(folder, why)) return false;
    const std::string base = folder + "/" + name + "-" +
                             SessionName(Environment("WAYLAND_DISPLAY"), Environment("DISPLAY"),
                                         Environment("XDG_RUNTIME_DIR"));
    place.socket = base + ".socket";
    place.lock = base + ".lock";
    place.address.sun_family = AF_UNIX;
    if (place.socket.size() >= sizeof place.address.sun_path) {
        why = place.socket + " is too long a name for a socket";
        return false;
    }
    std::memcpy(place.address.sun_path, place.socket.c_str(), place.socket.size());
    return true;
}

int Connect(int socket, const sockaddr_un& address) {
    return connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

// The connection itself is the request: the holder answers each one it accepts, and a
// request byte written here could meet a holder that has already answered and closed.
bool HolderAnswered(int socket) {
    pollfd answer{socket, POLLIN, 0};
    char reply = 0;
    return poll(&answer, 1, AnswerWaitMs) == 1 && read(socket, &reply, 1) == 1;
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

// The socket this program holds, removed when it ends: a socket left behind is taken over by
// the next start, but it would sit in the user's folder until then.
struct HeldSocket {
    std::string socket;
    std::string lock;
    dev_t device = 0;
    ino_t inode = 0;
};
HeldSocket& Held() {
    static HeldSocket held;
    return held;
}

// Under the lock, so that a start that has just taken over the name keeps its own socket:
// only the file this program bound is removed.
void RemoveHeldSocket() {
    const HeldSocket& held = Held();
    const Descriptor lock(open(held.lock.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (lock.Get() < 0 || !LockExclusiveWithin(lock.Get(), LockWait)) return;
    struct stat status {};
    if (lstat(held.socket.c_str(), &status) == 0 && status.st_dev == held.device &&
        status.st_ino == held.inode)
        unlink(held.socket.c_str());
}

void RemoveAtExit(const Place& place) {
    struct stat status {};
    if (lstat(place.socket.c_str(), &status) != 0) return;
    HeldSocket& held = Held();
    const bool first = held.socket.empty();
    held = {place.socket, place.lock, status.st_dev, status.st_ino};
    if (first) std::atexit(RemoveHeldSocket);
}

}  // namespace

InstanceClaimResult ClaimSingleInstance(const char* name, std::function<void()> startedAgain) {
    Place place;
    std::string why;
    if (name == nullptr || !PlaceOf(name, place, why)) return {InstanceClaim::Failed, why};

    // A link in the lock's place is not followed: it could lead the lock's creation anywhere.
    Descriptor lock(open(place.lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (lock.Get() < 0) {
        return {InstanceClaim::Failed,
                errno == ELOOP ? place.lock + " is a link" : Problem("cannot open " + place.lock)};
    }
    if (!LockExclusiveWithin(lock.Get(), LockWait)) {
        if (errno == EWOULDBLOCK)
            return {InstanceClaim::HolderSilent, "another start has held " + place.lock + " for " +
                                                     std::to_string(LockWait.count() / 1000) +
                                                     " s"};
        return {InstanceClaim::Failed, Problem("cannot lock " + place.lock)};
    }
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.Get() < 0) return {InstanceClaim::Failed, Problem("no socket")};
    // A holder whose queue is full holds the connection back until it takes a call; this
    // bounds that wait.
    const timeval queueWait{AnswerWaitMs / 1000, 0};
    setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &queueWait, sizeof queueWait);
    if (Connect(socket.Get(), place.address) == 0) {
        // The holder is known: a start after this one need not wait for its answer here.
        lock.Close();
        if (HolderAnswered(socket.Get())) return {InstanceClaim::TheHolderWasTold, {}};
        return {InstanceClaim::HolderSilent, "it took the call on " + place.socket +
                                                 " but gave no answer in " +
                                                 std::to_string(AnswerWaitMs / 1000) + " s"};
    }
    if (errno == EAGAIN)
        return {InstanceClaim::HolderSilent, place.socket + " takes no more calls"};
    if (errno != ECONNREFUSED && errno != ENOENT)
        return {InstanceClaim::Failed, Problem("cannot reach " + place.socket)};
    // No holder listens: whatever socket is there was left by one that has ended.
    unlink(place.socket.c_str());
    if (bind(socket.Get(), reinterpret_cast<const sockaddr*>(&place.address),
             sizeof place.address) != 0 ||
        listen(socket.Get(), QueuedCalls) != 0)
        return {InstanceClaim::Failed, Problem("cannot listen on " + place.socket)};
    RemoveAtExit(place);
    Listen(socket.Release(), std::move(startedAgain));
    return {InstanceClaim::Held, {}};
}

bool TellSingleInstance(const char* name) {
    Place place;
    std::string why;
    if (name == nullptr || !PlaceOf(name, place, why)) return false;
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // A full queue is a holder with calls yet to answer: it is there, and will be told.
    return socket.Get() >= 0 && (Connect(socket.Get(), place.address) == 0 || errno == EAGAIN);
}

}  // namespace platform
