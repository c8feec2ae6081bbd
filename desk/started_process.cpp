// A program the companion started on its own, followed until it ends.
#include "desk/started_process.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace desk {

StartedProcess::~StartedProcess() {
    if (pidfd_ >= 0) close(pidfd_);
}

void StartedProcess::Follow(qint64 pid) {
    if (pidfd_ >= 0) close(std::exchange(pidfd_, -1));
    // A process that has already ended gives no pidfd: nothing runs to be followed.
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0U));
}

bool StartedProcess::Running() const {
    // A pidfd turns readable when its process ends.
    pollfd ended{pidfd_, POLLIN, 0};
    return pidfd_ >= 0 && poll(&ended, 1, 0) == 0;
}

}  // namespace desk
