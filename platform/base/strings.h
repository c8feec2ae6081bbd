// The old desktop's string helpers: comparison and formatting into a caller's buffer.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Compares two zero-terminated texts byte by byte, with regard to case: negative, zero or
// positive as the first text sorts before, with or after the second.
int lstrcmp(const char* first, const char* second);

// Copies the text into a caller's buffer of `size` bytes: cut to size - 1 bytes and always
// terminated. Returns the bytes copied, without the terminator; a null buffer or a size of 0
// or less copies nothing and returns 0.
int CopyToBuffer(std::string_view text, char* buffer, int size);

// An argument as an error line shows it, between quotes, so that the line stays one short
// line that a terminal prints as it is: a quote and a backslash escaped by a backslash, a
// tab, a newline and a carriage return as \t, \n and \r, any other control byte or byte that
// is not part of a printable UTF-8 character as \xHH; cut between characters after 48
// bytes, "..." following the closing quote.
std::string QuotedArgument(std::string_view text);

// Formats as printf does into a buffer of `size` bytes: the text is cut to fit and always
// terminated. Returns the bytes written, without the terminator.
int FormatText(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The same with the arguments in a list.
int FormatTextV(char* buffer, std::size_t size, const char* format, va_list arguments);

// wsprintf into a fixed buffer, whose size the compiler knows, so the text can never run
// past it; the compiler checks the arguments against the format.
template <std::size_t N>
__attribute__((format(printf, 2, 3))) int wsprintf(char (&buffer)[N], const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int written = FormatTextV(buffer, N, format, arguments);
    va_end(arguments);
    return written;
}

}  // namespace platform
