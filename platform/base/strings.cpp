// The old desktop's string helpers.
#include "platform/base/strings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace platform {

int lstrcmp(const char* first, const char* second) {
    if (first == nullptr || second == nullptr) return (first != nullptr) - (second != nullptr);
    return std::strcmp(first, second);
}

int CopyToBuffer(std::string_view text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int FormatText(char* buffer, std::size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int written = FormatTextV(buffer, size, format, arguments);
    va_end(arguments);
    return written;
}

int FormatTextV(char* buffer, std::size_t size, const char* format, va_list arguments) {
    if (buffer == nullptr || size == 0) return 0;
    const int wanted = std::vsnprintf(buffer, size, format, arguments);
    if (wanted < 0) {
        buffer[0] = 0;
        return 0;
    }
    return static_cast<int>(std::strlen(buffer));
}

}  // namespace platform
