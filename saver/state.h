// The saver program's state for the whole run, in one object: its window's, its settings
// store's, the sliding card's, the face's, the card window's, and where it reads the local
// time.
#pragma once

#include "saver/card_motion.h"
#include "saver/card_window.h"
#include "saver/face.h"
#include "saver/saver.h"
#include "saver/settings.h"

namespace vancal {

struct Saver {
    SaverState window;
    SettingsState store;
    CardMotion motion;
    FaceTexts face;
    CardWindowState cardWindow;
    LocalTimeReader readLocalTime = MachineLocalTime;

    // Back to the state the program starts with: a test begins here. It releases nothing, so
    // a card bitmap still held is left to the desktop's own reset.
    void Reset() { *this = Saver{}; }
};
// Re-entered from the nested loops of the password and configuration dialogs, so every
// procedure reads and writes this one object, never a copy.
extern Saver saver;

}  // namespace vancal
