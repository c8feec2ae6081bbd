// `vancal --window`: the card in an ordinary small window of its own, which follows the clock
// and the day, one such window per desktop session.
#pragma once

#include "engine/calendar.h"
#include "platform/ui/ui.h"

namespace vancal {

// What the card window keeps between messages; the card bitmap and today are the saver
// window's (SaverState), whose face code draws it.
struct CardWindowState {
    platform::HWND window;
    bool faceDrawn = false;   // the card bitmap carries a face, of faceDay
    GregorianDate faceDay{};  // the day whose face the card carries
    bool onTop = false;       // kept above the other windows
};

// The identifier of the timer that wakes the window at each new minute.
inline constexpr platform::UINT MinuteTimer = 201;
// The command that switches "keep on top"; the key T (or ت) sends it.
inline constexpr platform::UINT KeepOnTopCommand = 300;
// The key of the saver's section that keeps the choice.
inline constexpr const char* KeepOnTopKey = "CardOnTop";

// The card window's procedure.
platform::LRESULT CardWindowProc(platform::HWND window, platform::UINT message,
                                 platform::WPARAM wParam, platform::LPARAM lParam);

// The exit status of a second start whose first card does not answer.
inline constexpr int NoAnswerStatus = 5;

// Runs the card window until it is closed; a second start brings the first one's window
// forward and ends. Exit status 0, 1 when the window cannot be made, 2 for a bad command
// line, 3 when no display can be opened, NoAnswerStatus.
int RunCardWindow(int argc, char** argv);

}  // namespace vancal
