// The screen saver's dialog templates, control for control in tab order, rectangles in
// dialog units, styles as the templates carry them.
#include "resources/saver/dialogs.h"

#include "platform/base/cp1256.h"
#include "platform/scrnsave/scrnsave.h"

namespace vancal {
namespace {

using platform::ControlClass;
using platform::Cp1256Text;
using platform::DialogControl;
using platform::DialogTemplate;
using platform::IDC_STATIC;
using platform::IDCANCEL;
using platform::IDOK;

// The styles the templates use.
constexpr platform::DWORD PopUpDialog = 0x80C800C0;  // pop-up, caption, system menu, modal frame
constexpr platform::DWORD ShownPopUpDialog = 0x90C800C0;  // and visible
constexpr platform::DWORD PasswordField = 0x50810020;
constexpr platform::DWORD IconPlace = 0x50000003;
constexpr platform::DWORD Static = 0x50000000;
constexpr platform::DWORD RightStatic = 0x50000002;
constexpr platform::DWORD Button = 0x50010000;
constexpr platform::DWORD DefaultButton = 0x50010001;
// The place dialog's: right to left, its search field and result list in UTF-8.
constexpr platform::DWORD ArabicLabel = 0x50008002;
constexpr platform::DWORD SearchField = 0x5081A880;
constexpr platform::DWORD ResultList = 0x50A14801;
constexpr platform::DWORD ChoiceList = 0x50218003;
constexpr platform::DWORD ArabicButton = 0x50012000;
constexpr platform::DWORD ArabicDefaultButton = 0x50012001;
static_assert(ArabicLabel == (platform::WS_CHILD | platform::WS_VISIBLE |
                              platform::ArabicTextStyle | platform::SS_RIGHT));
static_assert(SearchField ==
              (platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_BORDER |
               platform::WS_TABSTOP | platform::ArabicTextStyle | platform::ArabicButtonStyle |
               platform::Utf8TextStyle | platform::ES_AUTOHSCROLL));
static_assert(ResultList ==
              (platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_BORDER |
               platform::WS_VSCROLL | platform::WS_TABSTOP | platform::ArabicFrameStyle |
               platform::Utf8TextStyle | platform::LBS_NOTIFY));
static_assert(ChoiceList ==
              (platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_VSCROLL |
               platform::WS_TABSTOP | platform::ArabicTextStyle | platform::CBS_DROPDOWNLIST));
static_assert(PopUpDialog == (platform::WS_POPUP | platform::WS_CAPTION | platform::WS_SYSMENU |
                              platform::DS_MODALFRAME | platform::DS_SETFONT));
static_assert(PasswordField == (platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_BORDER |
                                platform::WS_TABSTOP | platform::ES_PASSWORD));

// The configuration dialog, 2003.
constexpr Cp1256Text Ok{u8"موافق"};
constexpr Cp1256Text CancelPlain{u8"الغاء الأمر"};
constexpr Cp1256Text CancelHamza{u8"إلغاء الأمر"};
constexpr Cp1256Text PasswordOptions{u8"خيارات كلمة المرور"};
constexpr Cp1256Text SetPassword{u8" تعين كلمة المرور"};
constexpr Cp1256Text Protected{u8"محمية بكلمة مرور"};
constexpr Cp1256Text AboutButton{u8"الــفانتــــوق"};
constexpr Cp1256Text CityLabel{u8"الـمـديـنـــة"};
// clang-format off
const DialogControl ConfigureControls[] = {
    {IdcConfigureOk, ControlClass::Button, Ok.c_str(), 112, 6, 67, 16, 0x50032001},
    {IdcConfigureCancel, ControlClass::Button, CancelPlain.c_str(), 112, 25, 67, 16, 0x50010000},
    {IDC_STATIC, ControlClass::Button, PasswordOptions.c_str(), 2, 78, 179, 35, 0x50004007},
    {IdcSetPassword, ControlClass::Button, SetPassword.c_str(), 111, 92, 66, 16, 0x50012000},
    {IdcProtected, ControlClass::Button, Protected.c_str(), 11, 94, 74, 10, 0x50016003},
    {IdcAbout, ControlClass::Button, AboutButton.c_str(), 112, 46, 67, 16, 0x50012000},
    {IdcCityList, ControlClass::ListBox, "", 4, 19, 102, 57, 0x50A15801},
    {IdcCityLabel, ControlClass::Static, CityLabel.c_str(), 41, 10, 29, 9, 0x50028002},
    {IdcCityGroup, ControlClass::Button, "", 3, 6, 104, 66, 0x50004007},
};
// clang-format on
const DialogTemplate Configure{SaverTitle.c_str(), 8, "Helv", 38, 32, 185, 117, ShownPopUpDialog,
                               ConfigureControls,  9};

// The place dialog: a city of the city list by name, and how its times are reckoned.
constexpr Cp1256Text PlaceCaption{u8"مدينة أخرى"};
constexpr Cp1256Text PlaceLabel{u8"اسم المدينة"};
constexpr Cp1256Text Find{u8"بحث"};
constexpr Cp1256Text MethodLabel{u8"طريقة الحساب"};
constexpr Cp1256Text MadhabLabel{u8"وقت العصر"};
constexpr Cp1256Text ElevationLabel{u8"الارتفاع (متر)"};
constexpr Cp1256Text Locate{u8"تحديد موقعي"};
// clang-format off
const DialogControl PlaceControls[] = {
    {IdcPlaceLabel, ControlClass::Static, PlaceLabel.c_str(), 156, 8, 50, 9, ArabicLabel},
    {IdcPlaceSearch, ControlClass::Edit, "", 52, 6, 100, 13, SearchField},
    {IdcPlaceFind, ControlClass::Button, Find.c_str(), 6, 5, 42, 15, ArabicButton},
    {IdcPlaceList, ControlClass::ListBox, "", 6, 24, 200, 66, ResultList},
    {IdcMethodLabel, ControlClass::Static, MethodLabel.c_str(), 150, 97, 56, 9, ArabicLabel},
    {IdcMethodList, ControlClass::ComboBox, "", 6, 95, 140, 120, ChoiceList},
    {IdcMadhabLabel, ControlClass::Static, MadhabLabel.c_str(), 150, 114, 56, 9, ArabicLabel},
    {IdcMadhabList, ControlClass::ComboBox, "", 6, 112, 140, 40, ChoiceList},
    {IdcElevationLabel, ControlClass::Static, ElevationLabel.c_str(), 150, 131, 56, 9, ArabicLabel},
    {IdcElevationField, ControlClass::Edit, "", 86, 129, 60, 13, SearchField},
    {IdcPlaceOk, ControlClass::Button, Ok.c_str(), 140, 149, 66, 16, ArabicDefaultButton},
    {IdcPlaceCancel, ControlClass::Button, CancelPlain.c_str(), 68, 149, 66, 16, ArabicButton},
    {IdcPlaceLocate, ControlClass::Button, Locate.c_str(), 6, 149, 56, 16, ArabicButton},
};
// clang-format on
const DialogTemplate Place{PlaceCaption.c_str(), 8, "Helv", 30, 24, 212, 171, ShownPopUpDialog,
                           PlaceControls,        13};

// The about box. Its rights, address and telephone lines name no one.
constexpr Cp1256Text Edition{u8"تقويم الفانتوق الأصدار الأول"};
constexpr Cp1256Text Rights{u8"برنامج حر يوزع بشروط رخصته"};
constexpr Cp1256Text Address{u8"تقويم عربي لسطح المكتب"};
constexpr Cp1256Text Contact{u8"للملاحظات: صفحة المشروع"};
// clang-format off
const DialogControl AboutControls[] = {
    {IdcAboutOk, ControlClass::Button, Ok.c_str(), 65, 59, 42, 14, Button},
    {102, ControlClass::Static, Edition.c_str(), 44, 8, 75, 10, Static},
    {103, ControlClass::Static, Rights.c_str(), 16, 19, 130, 10, Static},
    {104, ControlClass::Static, Address.c_str(), 28, 31, 107, 8, Static},
    {105, ControlClass::Static, Contact.c_str(), 21, 44, 122, 8, Static},
};
// clang-format on
const DialogTemplate About{
    SaverTitle.c_str(), 12, "System Arabic", 70, 46, 158, 76, ShownPopUpDialog, AboutControls, 5};

// Change password, 2000.
constexpr Cp1256Text OldPassword{u8" كلمة المرور القديمة"};
constexpr Cp1256Text NewPassword{u8"كلمة المرور الجديدة"};
constexpr Cp1256Text RepeatPassword{u8"اعد كتابة كلمة المرور الجديدة"};
constexpr Cp1256Text ChangeCaption{u8"تغير كلمة المرور"};
// clang-format off
const DialogControl ChangeControls[] = {
    {100, ControlClass::Static, OldPassword.c_str(), 92, 5, 80, 8, RightStatic},
    {platform::IdcOldPassword, ControlClass::Edit, "", 2, 3, 80, 14, PasswordField},
    {101, ControlClass::Static, NewPassword.c_str(), 92, 24, 80, 9, RightStatic},
    {platform::IdcNewPassword, ControlClass::Edit, "", 2, 21, 80, 14, PasswordField},
    {102, ControlClass::Static, RepeatPassword.c_str(), 88, 41, 84, 9, RightStatic},
    {platform::IdcRepeatPassword, ControlClass::Edit, "", 2, 39, 80, 14, PasswordField},
    {IDOK, ControlClass::Button, Ok.c_str(), 26, 59, 40, 14, DefaultButton},
    {IDCANCEL, ControlClass::Button, CancelHamza.c_str(), 101, 59, 40, 14, Button},
};
// clang-format on
const DialogTemplate Change{ChangeCaption.c_str(), 8, "MS Sans Serif", 8, 16, 174, 79, PopUpDialog,
                            ChangeControls,        8};

// Password request, 2001.
constexpr Cp1256Text IsProtected{u8"شاشة التوقف هذه محميه بكلمة مرور"};
constexpr Cp1256Text PasswordLabel{u8"كلمة المرور"};
constexpr Cp1256Text MustType{u8"يجب كتابة كلمة مرور الشاشة لايقاف شاشة التوقف"};
// clang-format off
const DialogControl RequestControls[] = {
    {IDC_STATIC, ControlClass::Static, IsProtected.c_str(), 27, 11, 102, 8, Static},
    {103, ControlClass::Static, PasswordLabel.c_str(), 105, 46, 33, 9, Static},
    {platform::IdcPassword, ControlClass::Edit, "", 10, 44, 80, 14, PasswordField},
    {IDOK, ControlClass::Button, Ok.c_str(), 31, 70, 40, 14, DefaultButton},
    {IDCANCEL, ControlClass::Button, CancelPlain.c_str(), 111, 71, 40, 14, Button},
    {platform::IdcIconPlace, ControlClass::Static, "", 145, 3, 18, 20, IconPlace},
    {IDC_STATIC, ControlClass::Static, MustType.c_str(), 12, 28, 140, 12, Static},
};
// clang-format on
const DialogTemplate Request{SaverTitle.c_str(), 8, "MS Sans Serif", 250, 275, 170, 96, PopUpDialog,
                             RequestControls,    7};

// Wrong password, 2002.
constexpr Cp1256Text Wrong{u8"كلمة المرور غير صحيحة"};
constexpr Cp1256Text CheckIt{u8"تأكد من كلمة مرور شاشة التوقف وحاول مرة ثانية"};
// clang-format off
const DialogControl WrongControls[] = {
    {platform::IdcIconPlace, ControlClass::Static, "", 3, 3, 18, 20, IconPlace},
    {IDC_STATIC, ControlClass::Static, Wrong.c_str(), 63, 9, 66, 11, Static},
    {IDOK, ControlClass::Button, Ok.c_str(), 70, 52, 40, 14, DefaultButton},
    {IDC_STATIC, ControlClass::Static, CheckIt.c_str(), 20, 30, 147, 12, RightStatic},
};
// clang-format on
const DialogTemplate WrongPassword{
    SaverTitle.c_str(), 8, "MS Sans Serif", 8, 16, 174, 79, PopUpDialog, WrongControls, 4};

}  // namespace

const platform::DialogResource SaverDialogs[SaverDialogCount] = {
    {platform::ChangePasswordTemplate, &Change},
    {platform::PasswordRequestTemplate, &Request},
    {platform::WrongPasswordTemplate, &WrongPassword},
    {platform::ConfigureDialogTemplate, &Configure},
    {AboutBoxTemplate, &About},
    {PlaceDialogTemplate, &Place},
};

}  // namespace vancal
