// vancal's entry: the screen-saver library runs it as the command line asks, and
// `--snapshot` draws the card into a picture without a display.
#include <cstring>

#include "platform/scrnsave/scrnsave.h"
#include "saver/program.h"
#include "saver/snapshot.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--snapshot") == 0) {
        return vancal::RunSnapshot(argc, argv);
    }
    return platform::ScreenSaverMain(argc, argv, vancal::Program);
}
