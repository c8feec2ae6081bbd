// The name that one desktop session goes by in the file names of its single instances.
#include "platform/ui/session_name.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace platform {
namespace {

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// Letters, digits, '.', '-' and '_' stay; every other byte is %XX.
std::string FileNamePart(std::string_view text) {
    std::string part;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '.' || c == '-' || c == '_') {
            part += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            part += escaped;
        }
    }
    return part;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// [protocol/][host]:number[.screen] as "x-number" for the local server, "x-host-number" for
// one reached over the network; a display of another shape keeps its own spelling.
std::string XSession(std::string_view display) {
    std::string_view rest = display;
    std::string_view protocol;
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        protocol = rest.substr(0, slash);
        rest.remove_prefix(slash + 1);
    }
    const auto colon = rest.rfind(':');
    if (colon == std::string_view::npos) return "x-" + FileNamePart(display);
    std::string_view host = rest.substr(0, colon);
    std::string_view number = rest.substr(colon + 1);
    if (const auto dot = number.find('.'); dot != std::string_view::npos) {
        if (!IsDigits(number.substr(dot + 1))) return "x-" + FileNamePart(display);
        number = number.substr(0, dot);
    }
    if (!IsDigits(number)) return "x-" + FileNamePart(display);
    number.remove_prefix(std::min(number.find_first_not_of('0'), number.size() - 1));
    const std::string lowerHost = Lower(host);
    // The unix protocol is the local socket whatever host is named; with no protocol, no host
    // or the host "unix" is the local socket too.
    if (Lower(protocol) == "unix" || (protocol.empty() && (host.empty() || lowerHost == "unix")))
        return "x-" + std::string(number);
    // An IPv6 address may come in brackets.
    std::string_view bare = lowerHost;
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']')
        bare = bare.substr(1, bare.size() - 2);
    // A network protocol with no host reaches this machine's server over the network.
    if (bare.empty()) bare = "localhost";
    return "x-" + FileNamePart(bare) + "-" + std::string(number);
}

// The socket, named below the runtime folder when it lies there, else by its absolute path.
std::string WaylandSession(std::string_view display, std::string_view runtimeDir) {
    namespace fs = std::filesystem;
    const fs::path runtime = fs::path(runtimeDir).lexically_normal();
    const fs::path socket =
        (fs::path(display).is_absolute() || runtimeDir.empty() ? fs::path(display)
                                                               : runtime / display)
            .lexically_normal();
    const fs::path below = socket.lexically_relative(runtime);
    const bool inRuntime =
        !runtimeDir.empty() && !below.empty() && *below.begin() != ".." && below != ".";
    return "wayland-" + FileNamePart(inRuntime ? below.string() : socket.string());
}

}  // namespace

std::string SessionName(std::string_view waylandDisplay, std::string_view xDisplay,
                        std::string_view runtimeDir) {
    if (!waylandDisplay.empty()) return WaylandSession(waylandDisplay, runtimeDir);
    if (!xDisplay.empty()) return XSession(xDisplay);
    return "none";
}

}  // namespace platform
