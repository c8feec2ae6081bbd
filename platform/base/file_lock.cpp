// Taking a file's lock without waiting for ever on a program that keeps it.
#include "platform/base/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

// A lock found taken is waited for in the kernel's queue, which wakes the waiters whenever it
// is freed. (Trying again now and then would meet it free only by chance while another
// program writes key after key, taking it back at once each time.) flock has no deadline, so
// the wait runs on a thread of its own with a descriptor of its own for the same open file:
// the lock stays with the caller's descriptor, and when it comes after the caller has given
// up and closed its own, closing the thread's frees it again.
bool LockExclusiveWithin(int fd, std::chrono::milliseconds wait) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    struct Wait {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        int error = 0;
    };
    const auto state = std::make_shared<Wait>();
    const int waiting = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (waiting < 0) return false;
    try {
        std::thread([state, waiting] {
            int result = 0;
            do {
                result = ::flock(waiting, LOCK_EX);
            } while (result != 0 && errno == EINTR);
            const int error = result == 0 ? 0 : errno;
            ::close(waiting);
            const std::lock_guard hold(state->mutex);
            state->done = true;
            state->error = error;
            state->ended.notify_one();
        }).detach();
    } catch (const std::system_error& error) {
        ::close(waiting);
        errno = error.code().value();
        return false;
    }
    std::unique_lock hold(state->mutex);
    if (!state->ended.wait_for(hold, wait, [&] { return state->done; })) {
        errno = EWOULDBLOCK;
        return false;
    }
    errno = state->error;
    return state->error == 0;
}

}  // namespace platform
