// The companion's entry in the user's autostart folder.
#include "desk/autostart.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

namespace desk {
namespace {

// A desktop entry's string value: the backslash, and the characters a line cannot hold,
// escaped.
std::string StringValue(std::string_view text) {
    std::string value;
    for (const char c : text) {
        switch (c) {
            case '\\':
                value += "\\\\";
                break;
            case '\n':
                value += "\\n";
                break;
            case '\t':
                value += "\\t";
                break;
            case '\r':
                value += "\\r";
                break;
            default:
                value += c;
        }
    }
    return value;
}

// One argument of an Exec key: in double quotes, with ", `, $ and \ escaped and % doubled,
// then escaped again as a string value.
std::string ExecArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return StringValue(quoted + "\"");
}

}  // namespace

std::filesystem::path AutostartEntryPath() {
    std::filesystem::path config;
    const char* xdg = ::getenv("XDG_CONFIG_HOME");
    const char* home = ::getenv("HOME");
    if (xdg != nullptr && xdg[0] == '/')
        config = xdg;
    else if (home != nullptr && home[0] != '\0')
        config = std::filesystem::path(home) / ".config";
    else
        return {};
    return config / "autostart" / "vancal-desk.desktop";
}

std::string AutostartEntry(const std::filesystem::path& program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Vantoq Calender in the panel\n"
           "Name[ar]=تقويم الفانتوق في اللوحة\n"
           "Comment=Today's Hijri date in the panel and a reminder at every prayer\n"
           "Comment[ar]=التاريخ الهجري في اللوحة وتذكير بكل صلاة\n"
           "Exec=" +
           ExecArgument(program.string()) +
           "\n"
           // A login after the program was removed, by a purge that cannot reach this
           // folder, skips the entry rather than try to start what is not there.
           "TryExec=" +
           StringValue(program.string()) +
           "\n"
           "Icon=vancal-convert\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool AutostartEnabled() {
    const std::filesystem::path path = AutostartEntryPath();
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
    // A desktop's own session settings turn an entry off in the user's copy of it.
    std::ifstream entry(path);
    for (std::string line; std::getline(entry, line);) {
        if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false") return false;
    }
    return true;
}

bool SetAutostart(bool on, const std::filesystem::path& program, std::string& error) {
    const std::filesystem::path path = AutostartEntryPath();
    if (path.empty()) {
        error = "no folder for the autostart entry: neither XDG_CONFIG_HOME nor HOME is set";
        return false;
    }
    std::error_code code;
    if (!on) {
        std::filesystem::remove(path, code);
        if (code) error = path.string() + ": " + code.message();
        return !code;
    }
    std::filesystem::create_directories(path.parent_path(), code);
    if (code) {
        error = path.parent_path().string() + ": " + code.message();
        return false;
    }
    std::string temporary = path.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        error = path.parent_path().string() + ": " + std::strerror(errno);
        return false;
    }
    const std::string text = AutostartEntry(program);
    const bool written =
        ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
        ::fchmod(descriptor, 0644) == 0 && ::fsync(descriptor) == 0;
    const int writeError = errno;
    if (::close(descriptor) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path.string() + ": " + std::strerror(written ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace desk
