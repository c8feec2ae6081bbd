// Taking a file's lock without waiting for ever on a program that keeps it.
#include "platform/base/file_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace platform {
namespace {

// Short beside a writer's few milliseconds, long beside the cost of one more try.
constexpr std::chrono::milliseconds LockRetry{10};

}  // namespace

bool LockExclusiveWithin(int fd, std::chrono::milliseconds wait) {
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return false;
        if (std::chrono::steady_clock::now() >= giveUp) return false;  // errno is EWOULDBLOCK
        std::this_thread::sleep_for(LockRetry);
    }
    return true;
}

}  // namespace platform
