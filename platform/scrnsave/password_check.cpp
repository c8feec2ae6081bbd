// The password check on a worker thread, which wakes the message loop through an eventfd when
// it is done.
#include "platform/scrnsave/password_check.h"

#include <sodium.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/scrnsave/password_store.h"
#include "platform/scrnsave/scrnsave.h"

namespace platform::detail {
namespace {

// What one check works on; the worker and the message loop share it, and the worker only
// writes `matches` and `done`. The typed password is wiped as soon as it has been hashed.
struct Check {
    char hash[PasswordHashSize]{};
    char password[PasswordFieldLimit + 1]{};
    bool matches = false;
    std::atomic<bool> done{false};
};

// The message loop's side: the check whose answer it waits for, and what to call with it.
struct Waiting {
    std::shared_ptr<Check> check;
    std::function<void(bool)> answer;
};
Waiting waiting;

// Wakes the message loop when a worker is done. Made once and never closed, so a worker that
// ends while the program exits still writes to a descriptor of its own.
int Wakeup() {
    static const int descriptor = [] {
        const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        WatchDescriptor(fd, [fd] {
            eventfd_t count = 0;
            ::eventfd_read(fd, &count);
            if (!waiting.check || !waiting.check->done.load(std::memory_order_acquire)) return;
            const bool matches = waiting.check->matches;
            const std::function<void(bool)> answer = std::move(waiting.answer);
            waiting = {};
            if (answer) answer(matches);
        });
        return fd;
    }();
    return descriptor;
}

}  // namespace

bool StartPasswordCheck(const char* hash, const char* password, std::function<void(bool)> answer) {
    if (waiting.check || hash == nullptr || password == nullptr) return false;
    const int wakeup = Wakeup();
    if (wakeup < 0) return false;
    auto check = std::make_shared<Check>();
    std::strncpy(check->hash, hash, sizeof check->hash - 1);
    std::strncpy(check->password, password, sizeof check->password - 1);
    waiting = {check, std::move(answer)};
    try {
        std::thread([check, wakeup] {
            check->matches = PasswordMatches(check->hash, check->password);
            sodium_memzero(check->password, sizeof check->password);
            check->done.store(true, std::memory_order_release);
            ::eventfd_write(wakeup, 1);
        }).detach();
    } catch (...) {
        // No thread to be had: no answer will come.
        sodium_memzero(check->password, sizeof check->password);
        waiting = {};
        return false;
    }
    return true;
}

bool PasswordCheckRunning() {
    return waiting.check != nullptr;
}

void ForgetPasswordCheck() {
    waiting = {};
}

}  // namespace platform::detail
