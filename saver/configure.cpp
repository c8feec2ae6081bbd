// The configuration dialog: the city list, the password protection check box and the
// password button, the about box; OK stores the settings.
#include "saver/configure.h"

#include <cerrno>
#include <vector>

#include "platform/base/cp1256.h"
#include "platform/base/profile.h"
#include "platform/scrnsave/scrnsave.h"
#include "prayer/prayer_times.h"
#include "resources/saver/dialogs.h"
#include "saver/place_dialog.h"
#include "saver/state.h"

namespace vancal {

using namespace platform;

namespace {

// The city list's line of the place beyond the five cities.
constexpr int PlaceLine = CityCount;

// What the dialog holds besides the settings while it is open.
struct ConfigureState {
    int cityLine = -1;         // the list's line before a click on the place's line
    bool placeChosen = false;  // a place was chosen here, to be stored on OK
};
ConfigureState configure;

// Opens the place dialog; on its OK the place becomes the dialog's, to be stored on OK, and
// its line shows it. Returns whether a place was chosen.
bool ChoosePlaceLine(HWND dialog) {
    std::optional<PrayerPlace> chosen = ChoosePlace(dialog, saver.store.place);
    if (!chosen) return false;
    saver.store.place = std::move(chosen);
    configure.placeChosen = true;
    FillCityList(dialog);
    SendDlgItemMessage(dialog, IdcCityList, LB_SETCURSEL, PlaceLine, 0);
    return true;
}

// A line of the city list chosen by a click or a key: the place's line opens the place
// dialog, and its cancel puts the selection back where it was; its OK returns here.
void OnCityLine(HWND dialog) {
    const auto line = static_cast<int>(SendDlgItemMessage(dialog, IdcCityList, LB_GETCURSEL, 0, 0));
    if (line == PlaceLine && !ChoosePlaceLine(dialog)) {
        SendDlgItemMessage(
            dialog, IdcCityList, LB_SETCURSEL,
            configure.cityLine < 0 ? 0xFFFF : static_cast<WPARAM>(configure.cityLine), 0);
    }
    configure.cityLine =
        static_cast<int>(SendDlgItemMessage(dialog, IdcCityList, LB_GETCURSEL, 0, 0));
}

// Shows PWProtected in the check box, and lets the password be set only while it is on.
void ShowProtection(HWND dialog) {
    const std::uint16_t on = saver.store.settings.PWProtected;
    CheckDlgButton(dialog, IdcProtected, on);
    EnableWindow(GetDlgItem(dialog, IdcSetPassword), on != 0);
}

// Stores the settings: the protection and the city from the controls; the settings the
// dialog has no control for as they were read when it opened.
bool StoreSettings(HWND dialog) {
    SaverSettings& settings = saver.store.settings;
    settings.PWProtected = IsDlgButtonChecked(dialog, IdcProtected) != 0 ? 1 : 0;
    // With no line selected the list says -1, stored as 65535.
    settings.COUNTRY =
        static_cast<std::uint16_t>(SendDlgItemMessage(dialog, IdcCityList, LB_GETCURSEL, 0, 0));
    // The place and the settings in one write, so that a full disk or a busy file stores all
    // of them or none: COUNTRY 5 is never stored without the place it selects.
    std::vector<ProfileEntry> entries;
    if (configure.placeChosen && saver.store.place && !AddPlaceEntries(*saver.store.place, entries))
        return false;
    AddSettingEntries(entries);
    if (!WritePrivateProfileKeys(screenSaver.saverSection, entries,
                                 saver.store.strings.profileFile))
        return false;
    configure.placeChosen = false;
    return true;
}

constexpr Cp1256Text NoPassword{u8"عين كلمة المرور أولاً، أو ألغ الحماية"};

// What OK says when the settings could not be stored, by the reason the profile gives. The
// dialog stays open with its choices, so OK can be pressed again.
struct NotStoredMessage {
    Cp1256Text<80> text;
    UINT icon;
};
constexpr NotStoredMessage SettingsBusy{
    u8"ملف الإعدادات مشغول الآن ببرنامج آخر، أعد المحاولة بعد قليل", MB_ICONEXCLAMATION};
constexpr NotStoredMessage ReadOnlyFile{u8"تعذر حفظ الإعدادات: ملف الإعدادات للقراءة فقط",
                                        MB_ICONSTOP};
constexpr NotStoredMessage FolderForFile{u8"تعذر حفظ الإعدادات: يوجد مجلد في مكان ملف الإعدادات",
                                         MB_ICONSTOP};
constexpr NotStoredMessage FileForFolder{u8"تعذر حفظ الإعدادات: يوجد ملف في مكان مجلد الإعدادات",
                                         MB_ICONSTOP};
constexpr NotStoredMessage DiskFull{u8"تعذر حفظ الإعدادات: القرص ممتلئ", MB_ICONSTOP};
constexpr NotStoredMessage NotStored{u8"تعذر حفظ الإعدادات في ملف الإعدادات", MB_ICONSTOP};

const NotStoredMessage& NotStoredMessageFor(int error) {
    switch (error) {
        case EWOULDBLOCK:
            return SettingsBusy;
        case EACCES:
        case EPERM:
        case EROFS:
            return ReadOnlyFile;
        case EISDIR:
            return FolderForFile;
        case ENOTDIR:
            return FileForFolder;
        case ENOSPC:
        case EDQUOT:
            return DiskFull;
        default:
            return NotStored;
    }
}

void OnCommand(HWND dialog, WPARAM id) {
    switch (id) {
        case IdcConfigureOk:
            if (IsDlgButtonChecked(dialog, IdcProtected) != 0 && !PasswordIsSet()) {
                // Protection without a password would let anyone end the saver.
                MessageBox(dialog, NoPassword.c_str(), screenSaver.program->title,
                           MB_OK | MB_ICONEXCLAMATION | MB_RTLREADING);
                SetFocus(GetDlgItem(dialog, IdcSetPassword));
            } else if (StoreSettings(dialog)) {
                EndDialog(dialog, 1);
            } else {
                // A write that failed is said, and the dialog stays for another try.
                const NotStoredMessage& message = NotStoredMessageFor(ProfileWriteError());
                MessageBox(dialog, message.text.c_str(), screenSaver.program->title,
                           MB_OK | message.icon | MB_RTLREADING);
            }
            break;
        case IdcConfigureCancel:
            EndDialog(dialog, 0);
            break;
        case IdcCityList:
            OnCityLine(dialog);
            break;
        case IdcAbout:
            DialogBox(screenSaver.instance, AboutBoxTemplate, dialog, DLGVANTOQPROC);
            break;
        case IdcProtected:
            // The automatic check box has flipped its own mark; the setting follows it.
            saver.store.settings.PWProtected =
                IsDlgButtonChecked(dialog, IdcProtected) != 0 ? 1 : 0;
            ShowProtection(dialog);
            break;
        case IdcSetPassword: {
            const DialogProc procedure = MakeProcInstance(DLGCHANGEPASSWORD, screenSaver.instance);
            if (procedure == nullptr) break;
            DialogBox(screenSaver.instance, ChangePasswordTemplate, dialog, procedure);
            FreeProcInstance(procedure);
            SetFocus(GetDlgItem(dialog, IdcConfigureOk));
            break;
        }
        default:
            break;  // the list's notifications, and the cancel of Esc and the frame's close
    }
}

}  // namespace

void FillCityList(HWND dialog) {
    // The list is in UTF-8, for a place's name that code page 1256 cannot hold.
    SendDlgItemMessage(dialog, IdcCityList, LB_RESETCONTENT, 0, 0);
    for (const City& city : CityTable) {
        SendDlgItemMessage(dialog, IdcCityList, LB_ADDSTRING, 0,
                           Cp1256ToUtf8(city.name.view()).c_str());
    }
    const std::string placeLine =
        saver.store.place ? saver.store.place->name : Cp1256ToUtf8(OtherPlace.view());
    SendDlgItemMessage(dialog, IdcCityList, LB_ADDSTRING, 0, placeLine.c_str());
    // COUNTRY 5 without a place that reads shows the city the saver then shows.
    const std::uint16_t country = saver.store.settings.COUNTRY;
    SendDlgItemMessage(
        dialog, IdcCityList, LB_SETCURSEL,
        country == PlaceCountry && !saver.store.place ? DefaultSettings.COUNTRY : country, 0);
}

std::int16_t SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            LoadSaverStrings(screenSaver.instance);
            ReadSettings(screenSaver.saverSection);
            // Protection without a password, or with the empty one that an empty Enter
            // matches, protects nothing: the dialog shows it off, and OK stores it so.
            if (saver.store.settings.PWProtected != 0 && NoPasswordStored())
                saver.store.settings.PWProtected = 0;
            configure = ConfigureState{};
            FillCityList(dialog);
            configure.cityLine =
                static_cast<int>(SendDlgItemMessage(dialog, IdcCityList, LB_GETCURSEL, 0, 0));
            ShowProtection(dialog);
            return 1;  // the focus on the first tab stop, OK
        case WM_COMMAND:
            OnCommand(dialog, wParam);
            return wParam == IdcConfigureOk || wParam == IdcConfigureCancel ? 1 : 0;
        default:
            return 0;
    }
}

std::int16_t DLGVANTOQPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && wParam == IdcAboutOk) EndDialog(dialog, 0);
    return 0;
}

}  // namespace vancal
