// The screen saver's string table, 1000 to 1009: the profile file, section and key names and
// the password messages, which the saver and the screen-saver library both load.
#pragma once

#include "platform/base/resources.h"

namespace vancal {

// String ids.
enum : int {
    IdsPwProtectedKey = 1000,    // key of the password flag in the saver's section
    IdsProfileFile = 1001,       // the profile file the settings live in
    IdsPasswordSection = 1002,   // section of the password that all savers share
    IdsPasswordKey = 1003,       // key of that password
    IdsPasswordsDiffer = 1004,   // the new password and its repetition differ
    IdsPasswordCaption = 1005,   // caption of the change-password messages
    IdsWrongOldPassword = 1006,  // the old password is wrong
    IdsSaverSection = 1007,      // the saver's section; also the name of the F1 help message
    IdsNoHelpMemory = 1008,      // help cannot start
    IdsHelpFile = 1009,          // the help file the change-password dialog opens on F1
};

// The buffer each string is loaded into, its terminator included; a longer text is cut.
inline constexpr int PwProtectedKeySize = 22;
inline constexpr int ProfileFileSize = 13;
inline constexpr int PasswordSectionSize = 22;
inline constexpr int PasswordKeySize = 16;
inline constexpr int PasswordsDifferSize = 255;
inline constexpr int PasswordCaptionSize = 30;
inline constexpr int WrongOldPasswordSize = 255;
inline constexpr int SaverSectionSize = 40;
inline constexpr int NoHelpMemorySize = 255;
inline constexpr int HelpFileSize = 13;

// The ten strings in id order, their texts in code page 1256.
inline constexpr int SaverStringCount = 10;
extern const platform::StringResource SaverStringTable[];

}  // namespace vancal
