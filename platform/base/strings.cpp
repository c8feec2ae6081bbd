// The old desktop's string helpers.
#include "platform/base/strings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/utf8.h"

namespace platform {

int lstrcmp(const char* first, const char* second) {
    // A null sorts before every text, the empty one included, and two nulls are equal: for a null
    // `second` alone this gives 1 - 0 = 1.
    if (first == nullptr || second == nullptr) return (first != nullptr) - (second != nullptr);
    return std::strcmp(first, second);
}

namespace {

// The most bytes of an argument's shown form that an error line holds.
constexpr std::size_t MaxShownBytes = 48;

// The length of the UTF-8 sequence that starts `text` when it is a character beyond ASCII
// that a terminal prints; 0 for a C1 control (U+0080 to U+009F), which a terminal may obey,
// for ASCII, which the caller shows itself, and for what is not well-formed UTF-8.
std::size_t PrintableUtf8Length(std::string_view text) {
    const Utf8Character character = DecodeUtf8(text);
    return character.codePoint < 0xA0 ? 0 : character.length;
}

}  // namespace

std::string QuotedArgument(std::string_view text) {
    std::string shown;
    bool cut = false;
    // Each pass turns one character or one stray byte into a piece and moves on by the `used`
    // bytes it came from.
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        std::size_t used = 1;
        std::string piece;
        if (byte == '"' || byte == '\\') {
            piece = {'\\', static_cast<char>(byte)};
        } else if (byte == '\t' || byte == '\n' || byte == '\r') {
            piece = byte == '\t' ? "\\t" : byte == '\n' ? "\\n" : "\\r";
        } else if (byte >= 0x20 && byte < 0x7F) {
            piece = static_cast<char>(byte);
        } else if (byte >= 0x80 && (used = PrintableUtf8Length(text.substr(at))) != 0) {
            piece = text.substr(at, used);
        } else {
            // The failed UTF-8 test above may have left 0 here, which would keep the loop from
            // moving on. One byte is escaped at a time: 0x1B becomes \x1b.
            used = 1;
            piece = {'\\', 'x', "0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
        }
        // The limit counts the escaped form, without quotes and dots, so twelve control bytes of
        // four characters each fill it. A piece goes in whole or not at all, so no escape or
        // character is split.
        if (shown.size() + piece.size() > MaxShownBytes) {
            cut = true;
            break;
        }
        shown += piece;
        at += used;
    }
    return '"' + shown + '"' + (cut ? "..." : "");
}

int CopyToBuffer(std::string_view text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    // The check above keeps size - 1 from wrapping; a size of 1 leaves room for the terminator
    // only.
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
    // After a formatting error the buffer's content cannot be relied on, so it is emptied.
    if (wanted < 0) {
        buffer[0] = 0;
        return 0;
    }
    // vsnprintf returns the length the whole text would need, not what was stored: "abcdef" into 4
    // bytes gives 6, while the buffer holds "abc" and 3 is returned.
    return static_cast<int>(std::strlen(buffer));
}

}  // namespace platform
