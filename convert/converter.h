// The date converter: its main window, its conversion dialog and about box, and the state
// they keep for the run.
#pragma once

#include <cstdint>

#include "engine/calendar.h"
#include "platform/ui/ui.h"

namespace vancal {

// Everything the converter keeps between messages.
struct ConverterState {
    platform::HINSTANCE instance;  // names the converter's resources
    // The dialog's date as the last press of "تحويل" read it, valid or not.
    GregorianDate currentDate{};
};
extern ConverterState converterState;

// The exit status when the main window cannot be made: nothing could end the loop then.
inline constexpr int NoWindowStatus = 1;

// The program's entry, in the desktop's shape. Registers the class "convert" unless a
// previous instance did, makes and shows the main window, and runs the message loop until
// the quit message, whose code it returns; returns NoWindowStatus, after one line on the
// error output, when the window cannot be made. The command line "--dialog" opens the
// conversion dialog at once, as the menu's first command does; any other is not used.
int ConverterMain(platform::HINSTANCE instance, platform::HINSTANCE previousInstance,
                  const char* commandLine, int showState);

// The main window's procedure.
platform::LRESULT WNDPROC(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                          platform::LPARAM lParam);
// Runs the conversion dialog owned by the main window.
void OpenConversionDialog(platform::HWND window);

// The conversion dialog's procedure; it returns 0 for every message.
std::int16_t CONVERTPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                         platform::LPARAM lParam);
// Fills the three fields' lists and shows 22 June 1994 in them.
void FillDateLists(platform::HWND dialog);
// Reads the three fields into the current date; 1 when it is a date the converter converts,
// else 0 after the error message.
int CheckDateFields(platform::HWND dialog);
// Writes the current date's six result texts into their controls.
void ShowDayFacts(platform::HWND dialog);
// Runs the about box owned by the conversion dialog.
void OpenAboutBox(platform::HWND dialog);
// The about box's procedure.
std::int16_t DSPINFOPROC(platform::HWND box, platform::UINT message, platform::WPARAM wParam,
                         platform::LPARAM lParam);

}  // namespace vancal
