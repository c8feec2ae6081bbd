// `vancal --snapshot FILE.png [--date YYYY-MM-DD] [--time HH:MM] [--city N | --place-name
// TEXT [--method M] [--madhab X]]`: the card as the saver's first tick draws it, written as a
// picture, without a display.
#pragma once

namespace vancal {

// Exit status 0 when the picture is written, 1 when it cannot be, 2 for a bad command line.
int RunSnapshot(int argc, char** argv);

}  // namespace vancal
