// The screen-saver library: it owns a saver program's entry and command line, makes its
// full-screen window, ends the saver on input, and asks for the password before it does.
// The program hands it its resources and procedures; the library calls them.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

namespace platform {

// What a saver program gives the library.
struct ScreenSaverProgram {
    const ResourceTable* resources;
    // The saver window's procedure; it hands what it does not handle to DefScreenSaverProc.
    WindowProc saverProcedure;
    // The configuration dialog's procedure, run on template 2003.
    DialogProc configureDialog;
    // Called before the configuration dialog; the dialog shows only when it returns true.
    bool (*registerDialogClasses)(HINSTANCE instance);
    // The saver's title, in code page 1256: the caption of the password dialogs.
    const char* title;
};

// The string resources the library reads from the program.
enum : UINT {
    IdsPasswordFlagKey = 1000,      // the key of the password flag in the saver's section
    IdsProfileFile = 1001,          // the profile file of the settings
    IdsPasswordSectionName = 1002,  // the section of the password all savers share
    IdsPasswordKeyName = 1003,      // its key
    IdsPasswordsDifferText = 1004,  // the new password and its repetition differ
    IdsPasswordCaptionText = 1005,  // the caption of the change-password messages
    IdsWrongOldText = 1006,         // the old password is wrong
    IdsSaverSection = 1007,         // the saver's section; also the name of the help message
    IdsNoHelpText = 1008,           // help could not be opened
    IdsHelpFileName = 1009,         // the help file the change-password dialog opens on F1
};

// The templates of the library's password dialogs, and the ids of their controls.
enum : int {
    ChangePasswordTemplate = 2000,
    PasswordRequestTemplate = 2001,
    WrongPasswordTemplate = 2002,
};
enum : int {
    IdcOldPassword = 104,
    IdcNewPassword = 105,
    IdcRepeatPassword = 106,
    IdcPassword = 107,
    IdcIconPlace = 108,
};
// The most characters a password field takes.
inline constexpr int PasswordFieldLimit = 20;
// The room a stored password's hash string takes, its terminator included.
inline constexpr int PasswordHashSize = 128;
// The topic of the change-password dialog's help.
inline constexpr DWORD ChangePasswordHelpTopic = 9000;

// The exit status when no display can be opened.
inline constexpr int NoDisplayStatus = 3;
// The exit status of the full-screen saver and of a host's saver on a Wayland desktop: they
// take the screen and its input through X, which reaches only some programs there.
inline constexpr int NeedsXStatus = 4;
// Says so in one line when the session is a Wayland desktop's, for a mode that needs X.
bool RefusedOnWayland();

// The template of the configuration dialog.
inline constexpr int ConfigureDialogTemplate = 2003;

// What the library keeps for the run.
struct ScreenSaverState {
    const ScreenSaverProgram* program = nullptr;
    HINSTANCE instance;
    HWND window;                    // the saver window while it exists
    char saverSection[40]{};        // string 1007, loaded at entry
    UINT helpMessage = 0;           // registered under the saver's section name
    POINT pointerAtStart{};         // where the pointer was when the saver started
    bool ending = false;            // an attempt to end the saver is under way
    bool protectedAtStart = false;  // the password was asked for when the saver started
    // The hash that passwords are checked against, read once and kept for the run; empty
    // until a usable one has been read.
    char passwordHash[PasswordHashSize]{};
    bool unusablePasswordSaid = false;  // it said that no usable password is stored
    std::int64_t startedMs = 0;         // when it started, in steady milliseconds
    bool warningShown = false;          // it says on the screen that it does not hold the input
    int wrongPasswords = 0;             // wrong passwords in a row
    std::int64_t nextAttemptMs = 0;     // no attempt to end the saver before this steady time
};
extern ScreenSaverState screenSaver;

// Forgets what a run has kept (its window, the pointer's start, the attempts and their wait,
// the password's hash, what it has said) as a fresh run starts; what StartScreenSaverLibrary
// loaded stays. For tests, between runs.
void ResetScreenSaver();

// Takes the program's resources and loads what the library needs of them: the saver's
// section name, and the help message registered under it. ScreenSaverMain does this first;
// a program that draws its saver without the library's entry calls it itself.
HINSTANCE StartScreenSaverLibrary(const ScreenSaverProgram& program);

// The class of the saver window, which the library registers with the program's procedure,
// the black brush, the program's icon 100 and the arrow.
inline constexpr const char* ScreenSaverClassName = "WindowsScreenSaverClass";
bool RegisterScreenSaverClass(const ScreenSaverProgram& program);

// Runs the program as the command line asks: "/s", "-s" or "s" (in any case) runs the saver,
// "/c", "-c" or "c" the configuration dialog owned by the active window, anything else
// the configuration dialog with no owner. Returns the program's exit status.
int ScreenSaverMain(int argc, char** argv, const ScreenSaverProgram& program);

// What the saver window does with a message its procedure does not handle: a key, a mouse
// button, a turn of the wheel or a move of the pointer by more than 3 pixels (across and down
// together, from where it was when the saver started) ends the saver, once the password, when one
// is asked for, is right; destroying the window ends the run.
LRESULT DefScreenSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The change-password dialog, template 2000, which the program's configuration dialog runs:
// the old password first when one is stored, then the new one twice; it refuses an empty
// one, and says so when the stored one cannot be read. It stores the new password at once,
// as a salted slow hash, never the password itself.
std::int16_t DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Whether a password that can be checked is stored for the savers.
bool PasswordIsSet();
// Whether no password is stored: no key, an empty value, or the hash of the empty password,
// which an empty Enter would match. One that is stored but cannot be checked is not "none".
bool NoPasswordStored();

// The password request, template 2001, and the wrong-password notice, template 2002, shown
// when the user tries to end a saver whose password is asked for. The request checks the
// password against the hash the saver kept when it started.

// The request ends with one of these.
enum : int { PasswordNotGiven = 0, PasswordRight = 1, PasswordWrong = 2 };
std::int16_t DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
std::int16_t DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Draws the saver into another program's window, the root window with `root`: the card
// slides offscreen and its pixels go to that window until it is destroyed or SIGTERM comes.
// No input is taken and no password asked: the host program owns both. Returns the exit
// status.
int RunInHostWindow(int argc, char** argv, const ScreenSaverProgram& program,
                    unsigned long hostWindow, bool root);

// How the command line's word chooses the mode, without regard to case.
enum class ScreenSaverMode : std::uint8_t { Run, Configure, ConfigureWithoutOwner };
ScreenSaverMode ModeOf(const char* word);

}  // namespace platform
