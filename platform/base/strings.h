// The old desktop's string helpers: comparison and formatting into a caller's buffer.
#pragma once

#include <cstddef>

namespace platform {

// Compares two zero-terminated texts byte by byte, with regard to case: negative, zero or
// positive as the first text sorts before, with or after the second.
int lstrcmp(const char* first, const char* second);

// Formats as printf does into a buffer of `size` bytes: the text is cut to fit and always
// terminated. Returns the bytes written, without the terminator.
int FormatText(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// wsprintf into a fixed buffer, whose size the compiler knows, so the text can never run
// past it.
template <std::size_t N, typename... Args>
int wsprintf(char (&buffer)[N], const char* format, Args... args) {
    return FormatText(buffer, N, format, args...);
}

}  // namespace platform
