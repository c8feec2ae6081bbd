// The date converter's resource table: the menu bar "CONVERT", the conversion dialog
// "CONVERT", the about box "VANTOQSYS" and icon 7000, a calendar page it shares with the
// screen saver (tools/card_art draws it), embedded by Qt's resource compiler.
#include "resources/convert/convert_resources.h"

#include <iterator>

#include "platform/base/cp1256.h"
#include "texts/result_texts.h"

namespace vancal {
namespace {

using namespace platform;

// --- The menu bar ---------------------------------------------------------------------------

constexpr Cp1256Text ConvertDateItem{u8"&تحويل التاريخ"};
constexpr Cp1256Text ExitItem{u8"&خروج"};
const MenuItem MenuItems[] = {
    {ConvertDateCommand, ConvertDateItem.c_str()},
    {ExitCommand, ExitItem.c_str()},
};

// --- The conversion dialog ------------------------------------------------------------------

// Visible, captioned, a modal frame and the template's font, with no system menu: the frame
// offers no Close command. Its texts read right to left.
constexpr DWORD ConvertDialogStyle = 0x10C0C0C0;
static_assert(ConvertDialogStyle == (WS_VISIBLE | WS_CAPTION | ArabicTextStyle | ArabicFrameStyle |
                                     DS_MODALFRAME | DS_SETFONT));
constexpr DWORD CaptionedFrameStyle = 0x50004007;
static_assert(CaptionedFrameStyle == (WS_CHILD | WS_VISIBLE | ArabicFrameStyle | BS_GROUPBOX));
constexpr DWORD PlainFrameStyle = 0x50000007;
static_assert(PlainFrameStyle == (WS_CHILD | WS_VISIBLE | BS_GROUPBOX));
constexpr DWORD RightTextStyle = 0x50028002;
static_assert(RightTextStyle == (WS_CHILD | WS_VISIBLE | WS_GROUP | ArabicTextStyle | SS_RIGHT));
// An edit field with its list, scrolling across as it fills; the user may type any text.
constexpr DWORD DateFieldStyle = 0x50218042;
static_assert(DateFieldStyle == (WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ArabicTextStyle |
                                 CBS_AUTOHSCROLL | CBS_DROPDOWN));
constexpr DWORD DefaultButtonStyle = 0x50012001;
static_assert(DefaultButtonStyle ==
              (WS_CHILD | WS_VISIBLE | WS_TABSTOP | ArabicButtonStyle | BS_DEFPUSHBUTTON));
constexpr DWORD ButtonStyle = 0x50010000;
static_assert(ButtonStyle == (WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON));

constexpr Cp1256Text ConvertCaption{u8"تحويل التاريخ"};
constexpr Cp1256Text GregorianDateTitle{u8"التاريخ الميلادي"};
constexpr Cp1256Text DayLabelText{u8"اليوم :"};
constexpr Cp1256Text MonthLabelText{u8"الشهر :"};
constexpr Cp1256Text YearLabelText{u8"السنة :"};
constexpr Cp1256Text ResultsTitle{u8"التاريخ المقابل"};
constexpr Cp1256Text ConvertButtonText{u8"تحويل"};
constexpr Cp1256Text EndButtonText{u8"إنهاء"};
constexpr Cp1256Text AboutButtonText{u8"الـفانتـوق"};

// In template order, which is the tab order.
// clang-format off
const DialogControl ConvertControls[] = {
    {GregorianDateFrame, ControlClass::Button, GregorianDateTitle.c_str(), 2, 3, 208, 31, CaptionedFrameStyle},
    {DayLabel, ControlClass::Static, DayLabelText.c_str(), 189, 16, 18, 8, RightTextStyle},
    {DayField, ControlClass::ComboBox, "", 155, 16, 28, 45, DateFieldStyle},
    {MonthLabel, ControlClass::Static, MonthLabelText.c_str(), 127, 16, 20, 8, RightTextStyle},
    {MonthField, ControlClass::ComboBox, "", 72, 16, 49, 44, DateFieldStyle},
    {YearLabel, ControlClass::Static, YearLabelText.c_str(), 47, 16, 19, 8, RightTextStyle},
    {YearField, ControlClass::ComboBox, "", 7, 16, 36, 43, DateFieldStyle},
    {ResultsFrame, ControlClass::Button, ResultsTitle.c_str(), 2, 35, 209, 55, CaptionedFrameStyle},
    {HijriLabel, ControlClass::Static, HijriLabelText.c_str(), 166, 66, 23, 8, RightTextStyle},
    {SolarHijriLabel, ControlClass::Static, SolarHijriLabelText.c_str(), 166, 76, 40, 8, RightTextStyle},
    {StarLabel, ControlClass::Static, StarLabelText.c_str(), 64, 64, 19, 8, RightTextStyle},
    {LocalSeasonLabel, ControlClass::Static, LocalSeasonLabelText.c_str(), 61, 74, 39, 8, RightTextStyle},
    {HijriText, ControlClass::Static, "", 112, 67, 50, 8, RightTextStyle},
    {SolarHijriText, ControlClass::Static, "", 114, 76, 50, 8, RightTextStyle},
    {StarText, ControlClass::Static, "", 8, 64, 52, 8, RightTextStyle},
    {LocalSeasonText, ControlClass::Static, "", 8, 74, 53, 8, RightTextStyle},
    {ButtonsFrame, ControlClass::Button, "", 25, 91, 161, 23, PlainFrameStyle},
    {ConvertButton, ControlClass::Button, ConvertButtonText.c_str(), 136, 98, 42, 11, DefaultButtonStyle},
    {EndButton, ControlClass::Button, EndButtonText.c_str(), 36, 98, 40, 11, ButtonStyle},
    {AboutButton, ControlClass::Button, AboutButtonText.c_str(), 86, 98, 40, 11, ButtonStyle},
    {WeekdayLabel, ControlClass::Static, WeekdayLabelText.c_str(), 127, 46, 27, 8, RightTextStyle},
    {WeekdayText, ControlClass::Static, "", 87, 46, 37, 8, RightTextStyle},
    {SeasonLabel, ControlClass::Static, SeasonLabelText.c_str(), 50, 46, 18, 8, RightTextStyle},
    {WeekdayRowFrame, ControlClass::Button, "", 4, 37, 155, 21, PlainFrameStyle},
    {SeasonText, ControlClass::Static, "", 23, 46, 27, 8, RightTextStyle},
};
// clang-format on
static_assert(std::size(ConvertControls) == 25);

const DialogTemplate ConvertDialog{ConvertCaption.c_str(),
                                   10,
                                   "Arabic Transparent",
                                   35,
                                   16,
                                   220,
                                   118,
                                   ConvertDialogStyle,
                                   ConvertControls,
                                   std::size(ConvertControls)};

// --- The about box --------------------------------------------------------------------------

// A pop-up with a caption and a system menu, a modal frame and the template's font.
constexpr DWORD AboutBoxStyle = 0x90C8C0C0;
static_assert(AboutBoxStyle == (WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | ArabicTextStyle |
                                ArabicFrameStyle | DS_MODALFRAME | DS_SETFONT));
// Its lines keep to the left edge and read right to left.
constexpr DWORD LeftTextStyle = WS_CHILD | WS_VISIBLE | ArabicTextStyle | SS_LEFT;

constexpr Cp1256Text AboutCaption{u8"تقويم الفانتوق"};
constexpr Cp1256Text AboutOkText{u8"موافق"};
constexpr Cp1256Text AboutTitle{u8"تقويم الفانتوق الأصدار الأول"};
constexpr Cp1256Text AboutRights{u8"جميع الحقوق محفوظة لصانعي التقويم"};
constexpr Cp1256Text AboutPost{u8"ص.ب 0000 - المدينة"};
constexpr Cp1256Text AboutTelephone{u8"هاتف 000 0000 - فاكس 000 0000"};

// clang-format off
const DialogControl AboutControls[] = {
    {AboutOkButton, ControlClass::Button, AboutOkText.c_str(), 65, 59, 42, 14, ButtonStyle},
    {AboutTitleText, ControlClass::Static, AboutTitle.c_str(), 44, 8, 75, 10, LeftTextStyle},
    {AboutRightsText, ControlClass::Static, AboutRights.c_str(), 16, 19, 130, 10, LeftTextStyle},
    {AboutPostText, ControlClass::Static, AboutPost.c_str(), 28, 31, 107, 8, LeftTextStyle},
    {AboutTelephoneText, ControlClass::Static, AboutTelephone.c_str(), 21, 44, 122, 8, LeftTextStyle},
};
// clang-format on

const DialogTemplate AboutBox{
    AboutCaption.c_str(),    12, "System Arabic", 70, 46, 158, 76, AboutBoxStyle, AboutControls,
    std::size(AboutControls)};

// --- The table ------------------------------------------------------------------------------

const DialogResource Dialogs[] = {{"CONVERT", &ConvertDialog}, {"VANTOQSYS", &AboutBox}};
const MenuResource Menus[] = {{"CONVERT", MenuItems, std::size(MenuItems)}};
constexpr IconResource Icons[] = {{ConverterIconId, ":/convert/icon.png"}};

}  // namespace

const ResourceTable ConverterResources{nullptr, 0, nullptr, 0, Dialogs, 2, Menus, 1, Icons, 1};

}  // namespace vancal
