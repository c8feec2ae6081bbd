// vancal's entry: the screen-saver library runs it as the command line asks; `--snapshot`
// draws the card into a picture without a display; `--window` shows it in a window of its
// own; `-root`, `-window-id ID` or the XSCREENSAVER_WINDOW variable draw it into a host
// screen saver's window.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/scrnsave/host_window_id.h"
#include "platform/scrnsave/scrnsave.h"
#include "saver/card_window.h"
#include "saver/program.h"
#include "saver/snapshot.h"

namespace {

constexpr int BadUsage = 2;

constexpr const char* Usage =
    "usage: vancal [/s | /c]\n"
    "       vancal --window\n"
    "       vancal --snapshot FILE.png [--date YYYY-MM-DD] [--time HH:MM]\n"
    "                     [--city N | --place-name TEXT [--method M] [--madhab X]]\n"
    "       vancal -root | -window-id ID\n"
    "\n"
    "  /s               run the screen saver on this display (X only)\n"
    "  /c               open the configuration dialog (so does no word, or another one)\n"
    "  --window         show the card in a window of its own, on X or Wayland; T keeps it\n"
    "                   on top, Esc ends it; a second one brings the first forward\n"
    "  --snapshot FILE  draw the card into a PNG picture, without a display: of a city\n"
    "                   (0 Makkah to 4 Dammam) or of the place of the city list best named\n"
    "                   TEXT, its times by method M (umm-al-qura unless given)\n"
    "  -root            draw into a host screen saver's window: the one XSCREENSAVER_WINDOW\n"
    "                   names, else the root window (also --root)\n"
    "  -window-id ID    draw into window ID, or the one XSCREENSAVER_WINDOW names when it is\n"
    "                   set (also --window-id)\n"
    "  -h, --help       print this text\n";

bool Is(const char* word, const char* option) {
    return std::strcmp(word, option) == 0;
}

// A host screen saver's form of the command line.
int RunAsHack(int argc, char** argv, bool root, const char* windowText) {
    const platform::HostWindowChoice host =
        platform::ChooseHostWindow(root, windowText, std::getenv("XSCREENSAVER_WINDOW"));
    if (!host.problem.empty()) {
        std::fprintf(stderr, "vancal: %s\n", host.problem.c_str());
        return BadUsage;
    }
    return platform::RunInHostWindow(argc, argv, vancal::Program, host.window, host.root);
}

}  // namespace

int main(int argc, char** argv) {
    const char* first = argc > 1 ? argv[1] : "";
    if (Is(first, "-h") || Is(first, "--help")) {
        std::fputs(Usage, stdout);
        return EXIT_SUCCESS;
    }
    if (Is(first, "--snapshot") || Is(first, "--date") || Is(first, "--time") ||
        Is(first, "--city"))
        return vancal::RunSnapshot(argc, argv);
    if (Is(first, "--window")) return vancal::RunCardWindow(argc, argv);
    if (Is(first, "-root") || Is(first, "--root")) return RunAsHack(argc, argv, true, nullptr);
    if (Is(first, "-window-id") || Is(first, "--window-id")) {
        return RunAsHack(argc, argv, false, argc > 2 ? argv[2] : nullptr);
    }
    if (const char* named = std::getenv("XSCREENSAVER_WINDOW");
        argc == 1 && named != nullptr && *named != 0) {
        return RunAsHack(argc, argv, false, nullptr);
    }
    return platform::ScreenSaverMain(argc, argv, vancal::Program);
}
