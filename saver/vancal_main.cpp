// vancal's entry: the screen-saver library runs it as the command line asks; `--snapshot`
// draws the card into a picture without a display; `-root`, `-window-id ID` or the
// XSCREENSAVER_WINDOW variable draw it into a host screen saver's window.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/scrnsave/scrnsave.h"
#include "saver/program.h"
#include "saver/snapshot.h"

namespace {

// The window a host screen saver hands over: 0x-prefixed hexadecimal or decimal.
bool ParseWindowId(const char* text, unsigned long& id) {
    if (text == nullptr || *text == 0) return false;
    char* end = nullptr;
    id = std::strtoul(text, &end, 0);
    return *end == 0 && id != 0 && id <= 0xFFFFFFFFul;
}

}  // namespace

int main(int argc, char** argv) {
    const char* first = argc > 1 ? argv[1] : "";
    if (std::strcmp(first, "--snapshot") == 0) return vancal::RunSnapshot(argc, argv);
    if (std::strcmp(first, "-root") == 0) {
        return platform::RunInHostWindow(argc, argv, vancal::Program, 0, true);
    }
    unsigned long host = 0;
    if (std::strcmp(first, "-window-id") == 0) {
        if (argc < 3 || !ParseWindowId(argv[2], host)) {
            std::fputs("vancal: -window-id wants the number of a window\n", stderr);
            return 2;
        }
        return platform::RunInHostWindow(argc, argv, vancal::Program, host, false);
    }
    if (argc == 1 && ParseWindowId(std::getenv("XSCREENSAVER_WINDOW"), host)) {
        return platform::RunInHostWindow(argc, argv, vancal::Program, host, false);
    }
    return platform::ScreenSaverMain(argc, argv, vancal::Program);
}
