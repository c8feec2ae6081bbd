// A program the companion started on its own, followed until it ends.
#pragma once

#include <QtGlobal>

namespace desk {

// Follows a detached process by a pidfd, which stays that process's even when its pid is
// taken by another after it ends.
class StartedProcess {
  public:
    StartedProcess() = default;
    ~StartedProcess();
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    // From now on the process `pid` is the one followed.
    void Follow(qint64 pid);
    // Whether the process followed still runs; false when none is followed.
    bool Running() const;

  private:
    int pidfd_ = -1;
};

}  // namespace desk
