// The host's window id, read strictly: strtoul would take blanks, a sign that wraps a
// negative number round to a window, and a leading 0 as octal.
#include "platform/scrnsave/host_window_id.h"

#include <charconv>
#include <system_error>

#include "platform/base/strings.h"

namespace platform {
namespace {

bool IsDigitOf(char c, int base) {
    if (c >= '0' && c <= '9') return true;
    return base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

std::string NotAWindow(const char* what, std::string_view text) {
    return std::string(what) + " " + QuotedArgument(text) + " is not the number of a window";
}

}  // namespace

std::optional<unsigned long> ParseWindowId(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    for (const char c : text) {
        if (!IsDigitOf(c, base)) return std::nullopt;
    }
    unsigned long id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (id == 0 || id > 0xFFFFFFFFul) return std::nullopt;
    return id;
}

HostWindowChoice ChooseHostWindow(bool root, const char* windowText, const char* named) {
    HostWindowChoice choice;
    if (named != nullptr && *named != 0) {
        const std::optional<unsigned long> id = ParseWindowId(named);
        if (!id) choice.problem = NotAWindow("XSCREENSAVER_WINDOW", named);
        choice.window = id.value_or(0);
        return choice;
    }
    if (root) {
        choice.root = true;
        return choice;
    }
    if (windowText == nullptr) {
        choice.problem = "-window-id wants the number of a window";
        return choice;
    }
    const std::optional<unsigned long> id = ParseWindowId(windowText);
    if (!id) choice.problem = NotAWindow("-window-id", windowText);
    choice.window = id.value_or(0);
    return choice;
}

}  // namespace platform
