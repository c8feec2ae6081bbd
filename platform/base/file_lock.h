// Taking a file's lock without waiting for ever on a program that keeps it.
#pragma once

#include <chrono>

namespace platform {

// Takes the exclusive flock of the open file `fd`, waiting for it at most `wait`. False with
// errno EWOULDBLOCK when another holds it all that time, or with the error flock gave.
bool LockExclusiveWithin(int fd, std::chrono::milliseconds wait);

}  // namespace platform
