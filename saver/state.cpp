// The saver program's one state object, and the machine's clock it reads by default.
#include "saver/state.h"

namespace vancal {

Saver saver;

std::tm MachineLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace vancal
