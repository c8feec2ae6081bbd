// The companion's sound player alone: plays one file through desk::SoundPlayer, as an alert
// plays it, and ends when the sound does; desk_sound.sh sets it beside GStreamer's own
// example player.
//
//   sound-play FILE [VOLUME]
//   sound-play --none        the program's floor: its loop, started and ended, nothing played
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desk/sound_player.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: sound-play FILE [VOLUME]\n", stderr);
        return 2;
    }
    QCoreApplication application(argc, argv);
    desk::SoundPlayer player;
    if (std::strcmp(argv[1], "--none") == 0) {
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
        return QCoreApplication::exec();
    }
    QObject::connect(&player, &desk::SoundPlayer::Finished, &application, &QCoreApplication::quit);
    if (!player.Play(argv[1], argc > 2 ? std::atoi(argv[2]) : 80)) {
        std::fprintf(stderr, "sound-play: cannot play %s\n", argv[1]);
        return 1;
    }
    return QCoreApplication::exec();
}
