// The library's password dialogs: change the password, ask for it, say it was wrong.
#include <sodium.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstring>
#include <initializer_list>

#include "platform/base/cp1256.h"
#include "platform/scrnsave/password_check.h"
#include "platform/scrnsave/password_store.h"
#include "platform/scrnsave/scrnsave.h"

namespace platform {
namespace {

// A password as typed into a field, wiped when it goes out of use.
struct TypedPassword {
    char text[PasswordFieldLimit + 1]{};
    TypedPassword(HWND dialog, int id) { GetDlgItemText(dialog, id, text, sizeof text); }
    ~TypedPassword() { sodium_memzero(text, sizeof text); }
    TypedPassword(const TypedPassword&) = delete;
    TypedPassword& operator=(const TypedPassword&) = delete;
};

void LimitFields(HWND dialog, std::initializer_list<int> ids) {
    for (const int id : ids)
        SendDlgItemMessage(dialog, id, EM_LIMITTEXT, PasswordFieldLimit, 0);
}

void ClearFields(HWND dialog, std::initializer_list<int> ids) {
    for (const int id : ids)
        SetDlgItemText(dialog, id, "");
}

// A message of the program's string table in a message box over the dialog.
void Say(HWND dialog, UINT textId, const char* caption) {
    char text[255];
    LoadString(screenSaver.instance, textId, text, sizeof text);
    MessageBox(dialog, text, caption, MB_OK | MB_ICONEXCLAMATION | MB_RTLREADING);
}

void CentreOnScreen(HWND dialog) {
    RECT frame;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!GetWindowRect(dialog, &frame) || screen == nullptr) return;
    const QRect area = screen->geometry();
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    MoveWindow(dialog, area.left() + (area.width() - width) / 2,
               area.top() + (area.height() - height) / 2, width, height, true);
}

// clang-format off
constexpr Cp1256Text NotStored{u8"تعذر حفظ كلمة المرور في ملف الإعدادات"};
// The field takes no letter the code page cannot hold, so such a password arrives empty.
constexpr Cp1256Text EmptyPassword{
    u8"لا تقبل كلمة مرور فارغة\n"
    u8"اكتب كلمة المرور الجديدة بحروف عربية أو لاتينية أو أرقام، من حرف إلى عشرين حرفا"};
constexpr Cp1256Text StoredPasswordUnreadable{
    u8"تعذرت قراءة كلمة المرور المحفوظة في ملف الإعدادات control.ini\n"
    u8"لإعادة تعيينها احذف منه السطر Password في القسم [ScreenSaver]، "
    u8"أو احذف الملف إن تعذر فتحه، ثم عين كلمة مرور جديدة"};
// clang-format on

// One of the library's own messages, which say what went wrong, over the dialog.
void SayInCaption(HWND dialog, const char* text, const char* caption) {
    MessageBox(dialog, text, caption, MB_OK | MB_ICONSTOP | MB_RTLREADING);
}

bool ChangePassword(HWND dialog) {
    char caption[30];
    LoadString(screenSaver.instance, IdsPasswordCaptionText, caption, sizeof caption);
    char hash[PasswordHashSize];
    switch (detail::ReadStoredPassword(hash)) {
        case detail::StoredPassword::Unreadable:
        case detail::StoredPassword::NotAHash:
        case detail::StoredPassword::CostOutOfBounds:
            // No old password could ever be right: say so, and how to start afresh.
            SayInCaption(dialog, StoredPasswordUnreadable.c_str(), caption);
            ClearFields(dialog, {IdcOldPassword, IdcNewPassword, IdcRepeatPassword});
            return false;
        case detail::StoredPassword::Usable: {
            const TypedPassword old(dialog, IdcOldPassword);
            if (!detail::PasswordMatches(hash, old.text)) {
                Say(dialog, IdsWrongOldText, caption);
                ClearFields(dialog, {IdcOldPassword, IdcNewPassword, IdcRepeatPassword});
                SetFocus(GetDlgItem(dialog, IdcOldPassword));
                return false;
            }
            break;
        }
        case detail::StoredPassword::None:
        case detail::StoredPassword::OfNothing:
            break;
    }
    const TypedPassword fresh(dialog, IdcNewPassword), repeated(dialog, IdcRepeatPassword);
    if (fresh.text[0] == 0) {
        // The empty password would end the saver on an empty Enter.
        SayInCaption(dialog, EmptyPassword.c_str(), caption);
        ClearFields(dialog, {IdcNewPassword, IdcRepeatPassword});
        SetFocus(GetDlgItem(dialog, IdcNewPassword));
        return false;
    }
    if (std::strcmp(fresh.text, repeated.text) != 0) {
        Say(dialog, IdsPasswordsDifferText, caption);
        ClearFields(dialog, {IdcNewPassword, IdcRepeatPassword});
        SetFocus(GetDlgItem(dialog, IdcNewPassword));
        return false;
    }
    if (detail::StorePassword(fresh.text)) return true;
    // The new password could not be kept: said, and the dialog stays for another try.
    SayInCaption(dialog, NotStored.c_str(), caption);
    return false;
}

void OpenHelp(HWND dialog) {
    char file[13];
    LoadString(screenSaver.instance, IdsHelpFileName, file, sizeof file);
    if (WinHelp(dialog, file, HELP_CONTEXT, ChangePasswordHelpTopic)) return;
    const char* title = screenSaver.program != nullptr ? screenSaver.program->title : "";
    char text[255];
    LoadString(screenSaver.instance, IdsNoHelpText, text, sizeof text);
    MessageBox(dialog, text, title, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

std::int16_t DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        LimitFields(dialog, {IdcOldPassword, IdcNewPassword, IdcRepeatPassword});
        // With no password stored there is no old one to give.
        char hash[PasswordHashSize];
        EnableWindow(GetDlgItem(dialog, IdcOldPassword),
                     !detail::IsNoPassword(detail::ReadStoredPassword(hash)));
        return 1;
    }
    if (message == screenSaver.helpMessage && message != 0) {
        OpenHelp(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    if (wParam == IDOK) {
        if (ChangePassword(dialog)) {
            ClearFields(dialog, {IdcOldPassword, IdcNewPassword, IdcRepeatPassword});
            EndDialog(dialog, 1);
        }
    } else if (wParam == IDCANCEL) {
        ClearFields(dialog, {IdcOldPassword, IdcNewPassword, IdcRepeatPassword});
        EndDialog(dialog, 0);
    }
    return 1;
}

std::int16_t DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        LimitFields(dialog, {IdcPassword});
        SendDlgItemMessage(dialog, IdcIconPlace, STM_SETICON,
                           LoadIcon(HINSTANCE{}, IDI_EXCLAMATION).value, 0);
        CentreOnScreen(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    if (wParam == IDOK) {
        // One check at a time: an Enter while the hash is computed adds nothing.
        if (detail::PasswordCheckRunning()) return 1;
        const TypedPassword typed(dialog, IdcPassword);
        ClearFields(dialog, {IdcPassword});
        // Checked against the hash the saver kept when it started, never the file as it is
        // now, and away from the message loop: the card moves on and a signal still ends
        // the saver while the slow hash is computed.
        const bool started = detail::StartPasswordCheck(
            screenSaver.passwordHash, typed.text, [dialog](bool matches) {
                if (IsWindow(dialog)) EndDialog(dialog, matches ? PasswordRight : PasswordWrong);
            });
        if (!started) EndDialog(dialog, PasswordWrong);
    } else if (wParam == IDCANCEL) {
        detail::ForgetPasswordCheck();
        ClearFields(dialog, {IdcPassword});
        EndDialog(dialog, PasswordNotGiven);
    }
    return 1;
}

std::int16_t DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SendDlgItemMessage(dialog, IdcIconPlace, STM_SETICON, LoadIcon(HINSTANCE{}, IDI_HAND).value,
                           0);
        CentreOnScreen(dialog);
        return 1;
    }
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, 0);
        return 1;
    }
    return 0;
}

}  // namespace platform
