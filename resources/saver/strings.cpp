// The screen saver's string table. The Arabic messages are written in UTF-8 and stored as
// code page 1256 bytes; "\n" is a line break and "\t" a tab within a message.
#include "resources/saver/strings.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "platform/base/cp1256.h"
#include "settings/settings_names.h"

namespace vancal {
namespace {

// The space before the first line break belongs to the text.
constexpr platform::Cp1256Text PasswordsDiffer{
    u8"لايوجد تطابق بين قيم الخانتين \nكلمة مرور جديدة و أعد كتابة كلمة المرور الجديدة\n"
    u8"حاول مرة أخري"};
constexpr platform::Cp1256Text PasswordCaption{u8"تغير كلمة المرور"};
// Two tabs open the first line; the third line has two spaces after its first word.
constexpr platform::Cp1256Text WrongOldPassword{
    u8"\t\tكلمة المرور القديمة غير صحيحة\n\nتأكد  من كلمة مرور شاشة التوقف و حاول مرة اخري"};

}  // namespace

// clang-format off
constexpr platform::StringResource SaverStringTable[] = {
    {IdsPwProtectedKey, "PWProtected"},
    {IdsProfileFile, SettingsFileName},
    {IdsPasswordSection, "ScreenSaver"},
    {IdsPasswordKey, "Password"},
    {IdsPasswordsDiffer, PasswordsDiffer.c_str()},
    {IdsPasswordCaption, PasswordCaption.c_str()},
    {IdsWrongOldPassword, WrongOldPassword.c_str()},
    {IdsSaverSection, SaverSectionName},
    {IdsNoHelpMemory, "Not enough memory to start Help.\n\nQuit one or more applications to "
                      "increase available memory, and then try again."},
    {IdsHelpFile, "control.hlp"},
};
// clang-format on

static_assert(std::size(SaverStringTable) == SaverStringCount);

// Every text fits its buffer whole, so loading the table cuts none of them.
consteval bool EveryTextFitsItsBuffer() {
    constexpr int bufferSizes[SaverStringCount] = {
        PwProtectedKeySize,  ProfileFileSize,     PasswordSectionSize,  PasswordKeySize,
        PasswordsDifferSize, PasswordCaptionSize, WrongOldPasswordSize, SaverSectionSize,
        NoHelpMemorySize,    HelpFileSize};
    for (int i = 0; i < SaverStringCount; ++i) {
        if (SaverStringTable[i].id != IdsPwProtectedKey + i) return false;
        const auto length = std::char_traits<char>::length(SaverStringTable[i].text);
        if (length + 1 > static_cast<std::size_t>(bufferSizes[i])) return false;
    }
    return true;
}
static_assert(EveryTextFitsItsBuffer(), "the table is in id order and each text fits");

}  // namespace vancal
