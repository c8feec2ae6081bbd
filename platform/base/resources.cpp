// The registered instances and the strings of their tables.
#include "platform/base/resources.h"

#include <cstddef>
#include <vector>

#include "platform/base/strings.h"

namespace platform {
namespace {

// The tables by instance number less one; instance 0 names nothing.
std::vector<const ResourceTable*>& Modules() {
    // Being local to the function, the list is built on the first call, so a module registered
    // while another file's static objects are still being built finds it ready.
    static std::vector<const ResourceTable*> modules;
    return modules;
}

}  // namespace

HINSTANCE RegisterModule(const ResourceTable* resources) {
    std::vector<const ResourceTable*>& modules = Modules();
    // Tested before the push: a 65536th entry would wrap to 0 in the 16-bit number, and 0 names no
    // instance.
    if (modules.size() >= 0xFFFF) return HINSTANCE{};
    modules.push_back(resources);
    return HINSTANCE{static_cast<std::uint16_t>(modules.size())};
}

const ResourceTable* ResourcesOf(HINSTANCE instance) {
    const std::vector<const ResourceTable*>& modules = Modules();
    if (!instance || instance.value > modules.size()) return nullptr;
    return modules[instance.value - 1u];
}

// Numbers start again at 1, so an instance kept from before names whatever table is registered
// next in its place.
void ForgetModules() {
    Modules().clear();
}

int LoadString(HINSTANCE instance, UINT id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    // Emptied first, so a bad instance or an unknown id still leaves a terminated text.
    buffer[0] = 0;
    const ResourceTable* table = ResourcesOf(instance);
    if (table == nullptr) return 0;
    for (int i = 0; i < table->stringCount; ++i) {
        const StringResource& entry = table->strings[i];
        // An entry without text does not end the search: a later entry with the same id can still
        // answer.
        if (entry.id != id || entry.text == nullptr) continue;
        return CopyToBuffer(entry.text, buffer, size);
    }
    return 0;
}

}  // namespace platform
