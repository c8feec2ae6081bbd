// A dialog that opens a dialog and a message box of its own, then gives the focus to its OK
// button, as the programs' configuration and conversion dialogs do. It says on standard
// output which commands reached it, so that a test driving it from outside can follow.
//
//   nested-dialogs-probe
//     Return on the first button opens the inner dialog, Return on the second a message
//     box; after either closes, the outer dialog's OK has the focus. OK ends the program
//     with status 0; the frame's close (or Esc) is ignored, as the programs ignore it.
#include <cstdio>

#include "platform/ui/ui.h"

namespace {

using namespace platform;

constexpr UINT InnerCommand = 101;
constexpr UINT BoxCommand = 102;

// clang-format off
const DialogControl OuterControls[] = {
    {InnerCommand, ControlClass::Button, "Inner", 10, 10, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {BoxCommand, ControlClass::Button, "Box", 70, 10, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {IDOK, ControlClass::Button, "OK", 130, 10, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};
const DialogControl InnerControls[] = {
    {IDOK, ControlClass::Button, "OK", 20, 10, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};
// clang-format on
const DialogTemplate Outer{"Outer",
                           8,
                           "MS Sans Serif",
                           10,
                           10,
                           190,
                           40,
                           WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                           OuterControls,
                           3};
const DialogTemplate Inner{"Inner",
                           8,
                           "MS Sans Serif",
                           30,
                           20,
                           90,
                           34,
                           WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                           InnerControls,
                           1};
const DialogResource Dialogs[] = {{"OUTER", &Outer}, {"INNER", &Inner}};
const ResourceTable Resources{nullptr, 0, nullptr, 0, Dialogs, 2};

HINSTANCE instance;

void Say(const char* what) {
    std::printf("%s\n", what);
    std::fflush(stdout);
}

std::int16_t INNERPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return 1;
    if (message == WM_COMMAND && wParam == IDOK) {
        Say("inner ok");
        EndDialog(dialog, 1);
    }
    return message == WM_COMMAND ? 1 : 0;
}

std::int16_t OUTERPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            Say("outer open");
            return 1;  // the focus goes to the first button
        case WM_COMMAND:
            switch (wParam) {
                case InnerCommand:
                    DialogBox(instance, "INNER", dialog, INNERPROC);
                    SetFocus(GetDlgItem(dialog, IDOK));
                    Say("inner closed");
                    break;
                case BoxCommand:
                    MessageBox(dialog, "Box", "Box", MB_OK);
                    SetFocus(GetDlgItem(dialog, IDOK));
                    Say("box closed");
                    break;
                case IDOK:
                    Say("outer ok");
                    EndDialog(dialog, 1);
                    break;
                default:
                    break;
            }
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!StartDesktop(argc, argv)) return 1;
    instance = RegisterModule(&Resources);
    return DialogBox(instance, "OUTER", HWND{}, OUTERPROC) == 1 ? 0 : 1;
}
