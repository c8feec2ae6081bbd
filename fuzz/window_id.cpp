// The host's window id and XSCREENSAVER_WINDOW. The input is the -window-id text and the
// variable's value, ended by zero bytes, and a byte whose low bit is -root. An id is taken
// exactly when it is written as hosts write one and names a window; every refusal is one
// printable line, and the variable wins over the words whenever it is set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/scrnsave/host_window_id.h"

namespace {

// The id the text writes, if it is "0x" and one to eight significant hexadecimal digits or
// one to ten significant decimal digits, read digit by digit.
std::optional<unsigned long long> WrittenId(std::string_view text) {
    unsigned base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] | 0x20) == 'x') {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    unsigned long long value = 0;
    for (const char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = unsigned(c - '0');
        } else if (base == 16 && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
            digit = unsigned((c | 0x20) - 'a' + 10);
        } else {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > 0xFFFFFFFFull) value = 0x100000000ull;  // stays beyond, whatever follows
    }
    return value;
}

bool IsPrintableLine(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    return !text.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzz::Text(data, size);
    const std::string windowText(fuzz::NextField(rest));
    const std::string named(fuzz::NextField(rest));
    const bool root = !rest.empty() && (rest[0] & 1) != 0;

    for (const std::string& text : {windowText, named}) {
        const std::optional<unsigned long> id = platform::ParseWindowId(text);
        const std::optional<unsigned long long> written = WrittenId(text);
        const bool names = written && *written >= 1 && *written <= 0xFFFFFFFFull;
        FUZZ_CHECK(id.has_value() == names);
        if (id) FUZZ_CHECK(*id == *written);
    }

    const char* const windowWord =
        rest.size() > 1 && (rest[0] & 2) != 0 ? nullptr : windowText.c_str();
    for (const char* variable : {static_cast<const char*>(nullptr), named.c_str()}) {
        const platform::HostWindowChoice choice =
            platform::ChooseHostWindow(root, windowWord, variable);
        const bool fromVariable = variable != nullptr && *variable != 0;
        if (!choice.problem.empty()) {
            FUZZ_CHECK(IsPrintableLine(choice.problem));
            FUZZ_CHECK(!choice.root && choice.window == 0);
            FUZZ_CHECK((choice.problem.rfind("XSCREENSAVER_WINDOW", 0) == 0) == fromVariable);
        } else if (fromVariable) {
            FUZZ_CHECK(!choice.root && choice.window == platform::ParseWindowId(named));
        } else if (root) {
            FUZZ_CHECK(choice.root && choice.window == 0);
        } else {
            FUZZ_CHECK(windowWord != nullptr &&
                       choice.window == platform::ParseWindowId(windowText));
        }
    }
    return 0;
}
