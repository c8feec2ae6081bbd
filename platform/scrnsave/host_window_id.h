// The window a host screen saver hands a saver to draw in: the -root and -window-id words of
// its command line and the XSCREENSAVER_WINDOW variable, read without a display.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A window id as hosts write it: "0x" and hexadecimal digits, or decimal digits, and nothing
// else (no blanks, no sign, no octal), naming a window from 1 to 0xFFFFFFFF.
std::optional<unsigned long> ParseWindowId(std::string_view text);

// Where the saver draws, or why it cannot: one line for its error output.
struct HostWindowChoice {
    bool root = false;         // the root window of the display
    unsigned long window = 0;  // else this window
    std::string problem;       // not empty when the words or the variable are refused
};

// The choice for `-root` (`root`), `-window-id TEXT` (`windowText`, null when the word came
// without its number) and XSCREENSAVER_WINDOW's value (`named`, null when unset). The window
// the variable names wins over the root and over -window-id: in its root mode a host covers
// the root window with its own window, and names that one.
HostWindowChoice ChooseHostWindow(bool root, const char* windowText, const char* named);

}  // namespace platform
