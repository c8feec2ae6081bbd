// Dialogs from templates, their controls, message boxes and help.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/resources.h"

namespace platform {

// --- Dialogs and controls ------------------------------------------------------------------

// A dialog procedure: non-zero when it handled the message (for WM_INITDIALOG: put the
// focus on the first tab stop).
using DialogProc = std::int16_t (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The control classes of dialog templates; the style word picks the kind within a class.
enum class ControlClass : std::uint8_t { Button, Static, Edit, ListBox, ComboBox };

// Style bits of controls, as templates carry them.
enum : DWORD {
    BS_PUSHBUTTON = 0x0,
    BS_DEFPUSHBUTTON = 0x1,
    BS_AUTOCHECKBOX = 0x3,
    BS_GROUPBOX = 0x7,
    SS_LEFT = 0x0,
    SS_CENTER = 0x1,
    SS_RIGHT = 0x2,
    SS_ICON = 0x3,
    ES_PASSWORD = 0x20,
    ES_AUTOHSCROLL = 0x80,
    LBS_NOTIFY = 0x1,
    LBS_DISABLENOSCROLL = 0x1000,  // the scroll bar shows even when nothing scrolls
    CBS_DROPDOWN = 0x2,
    CBS_DROPDOWNLIST = 0x3,
    CBS_AUTOHSCROLL = 0x40,
    // The bits the Arabic templates set for their right-to-left texts: on push buttons, on
    // frames (group boxes, check boxes, list boxes), and on texts (statics, combo boxes;
    // dialogs carry the frame and text bits). Any of them lays the control out right to left.
    ArabicButtonStyle = 0x2000,
    ArabicFrameStyle = 0x4000,
    ArabicTextStyle = 0x8000,
    RightToLeftStyleBits = ArabicButtonStyle | ArabicFrameStyle | ArabicTextStyle,
    // Not a bit of the old desktop: the control's lines and typed text are UTF-8 rather than
    // code page 1256, for names from outside the system (a city database) that the code page
    // cannot hold. Its template text stays code page 1256.
    Utf8TextStyle = 0x0800,
    // Where the kind of a button or static lies in its style, and of a combo box.
    ControlKindBits = 0xF,
    ComboBoxKindBits = 0x3,
};
// Dialog styles: the template gives the font; the frame is a modal one.
enum : DWORD { DS_SETFONT = 0x40, DS_MODALFRAME = 0x80 };

// One control: rectangle in dialog units, text in code page 1256.
struct DialogControl {
    UINT id;
    ControlClass controlClass;
    const char* text;
    std::int16_t x, y, width, height;
    DWORD style;
};

// A dialog: its frame, its font (which sets the size of a dialog unit), its controls in
// tab order.
struct DialogTemplate {
    const char* caption;
    int pointSize;
    const char* faceName;
    std::int16_t x, y, width, height;
    DWORD style;
    const DialogControl* controls;
    int controlCount;
};

// A dialog template by name or number.
struct DialogResource {
    ResourceId id;
    const DialogTemplate* dialog;
};

// Command ids of the standard buttons, and what MessageBox returns.
enum : UINT { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
// The id of controls that have none of their own.
inline constexpr UINT IDC_STATIC = 0xFFFF;

// Notifications, the high word of WM_COMMAND's lParam.
enum : UINT { BN_CLICKED = 0, LBN_SELCHANGE = 1, CBN_SELCHANGE = 1 };

// Messages to controls that carry a text. They are a type of their own, so that only the
// form of SendDlgItemMessage that takes the text compiles for them.
enum class TextMessage : UINT {
    LB_ADDSTRING = 0x0180,  // the line; returns its index
    CB_ADDSTRING = 0x0140,  // the entry; returns its index
};
using enum TextMessage;

// Messages to controls.
enum : UINT {
    LB_RESETCONTENT = 0x0181,
    LB_SETCURSEL,  // wParam: the index, or 0xFFFF for none
    LB_GETCURSEL,  // returns the index, or -1
    LB_GETCOUNT,
    CB_RESETCONTENT = 0x0141,
    CB_SETCURSEL,  // wParam: the index; also shows its text in the edit field
    CB_GETCURSEL,
    CB_GETCOUNT,
    EM_LIMITTEXT = 0x0415,  // wParam: the most characters the field takes (0: no limit)
};

// Runs a modal dialog from a template of the program, owned by `owner` (which is disabled
// meanwhile), until its procedure calls EndDialog. Messages of every window go on being
// dispatched, so the owner's timers keep running. Enter sends the command of the push
// button that has the focus, else of the default push button; Esc and the frame's close
// button send IDCANCEL. Returns EndDialog's result, or -1 when the template is missing.
int DialogBox(HINSTANCE instance, ResourceId templateId, HWND owner, DialogProc procedure);
bool EndDialog(HWND dialog, int result);
// The old desktop wrapped procedures for other modules; here the procedure is its own
// instance.
inline DialogProc MakeProcInstance(DialogProc procedure, HINSTANCE) {
    return procedure;
}
inline void FreeProcInstance(DialogProc) {}

HWND GetDlgItem(HWND dialog, int id);
// Sends a message to a control. A message that carries a text takes it as a code page 1256
// string (UTF-8 with Utf8TextStyle); a null text is an empty one. A number in its place does not
// compile.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendDlgItemMessage(HWND dialog, int id, TextMessage message, WPARAM wParam,
                           const char* text);
LRESULT SendDlgItemMessage(HWND dialog, int id, TextMessage message, WPARAM wParam,
                           int notAText) = delete;
LRESULT SendDlgItemMessage(HWND dialog, int id, TextMessage message, WPARAM wParam,
                           std::nullptr_t notAText) = delete;
bool SetDlgItemText(HWND dialog, int id, const char* text);
// Copies the control's text in code page 1256 (UTF-8 with Utf8TextStyle), cut to size - 1
// bytes and terminated; characters the code page cannot hold become '?'. Returns the bytes copied;
// 0 for a control that does not exist.
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
bool CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
bool EnableWindow(HWND window, bool enable);
bool IsWindowEnabled(HWND window);
// Returns the window that had the focus.
HWND SetFocus(HWND window);
HWND GetFocus();
// The program's top-level window or dialog that the desktop has made active, or 0 when
// none of the program's windows is.
HWND GetActiveWindow();
// The control's text as a 16-bit number: blanks, then a sign when `isSigned` (only '-' for
// a negative one), then decimal digits, then blanks. `translated`, when given, tells whether
// the text was such a number in range (-32768 to 32767 signed, 0 to 65535 unsigned);
// when it was not, the result is 0.
UINT GetDlgItemInt(HWND dialog, int id, bool* translated, bool isSigned);

// An icon shown by a static icon control: wParam carries the icon's handle.
inline constexpr UINT STM_SETICON = 0x0170;

// F1 in a dialog posts this message to the dialog (0: F1 does nothing).
void SetDialogHelpMessage(UINT message);
// Not of the old desktop: once a window of the program has painted and the program is idle,
// opens the faces that the dialog template draws in and draws its texts aside, so that the
// dialog shows as quickly the first time as later. For the dialog a program opens at a key;
// the first paint does not wait for it.
void PrepareDialog(HINSTANCE instance, ResourceId templateId);

// Help: the program's help pages are files it ships. HELP_CONTEXT opens `file` (a bare
// file name found beside the program, in its "help" folder or in its installed share
// folder; or a full path; a name ending in ".hlp" stands for the page of the same name
// ending in ".html") with the desktop's viewer; `data`, the topic, is not used, as a
// page opens at its top. HELP_QUIT closes nothing and succeeds. Returns false when the file
// cannot be found or nothing could open it, so that the caller can say so itself.
enum : UINT { HELP_CONTEXT = 0x0001, HELP_QUIT = 0x0002 };
bool WinHelp(HWND window, const char* file, UINT command, DWORD data);

// Message box styles.
enum : UINT {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_RTLREADING = 0x0800,  // the texts read right to left
    MessageBoxButtonBits = 0x0F,
    MessageBoxIconBits = 0xF0,
};
// A modal message box with Arabic button texts; returns the id of the button pressed.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

}  // namespace platform
