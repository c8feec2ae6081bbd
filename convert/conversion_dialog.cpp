// The conversion dialog: three date fields, the check of the date, the six result texts,
// and the about box.
#include "convert/converter.h"
#include "convert/date_fields.h"
#include "platform/base/cp1256.h"
#include "platform/base/strings.h"
#include "resources/convert/convert_resources.h"
#include "settings/hijri_adjust.h"
#include "texts/result_texts.h"

namespace vancal {

using namespace platform;

namespace {

// The dialog opens at 22 June 1994: entries of the day, month and year lists.
constexpr WPARAM OpeningDayIndex = 21;    // "22"
constexpr WPARAM OpeningMonthIndex = 5;   // June
constexpr WPARAM OpeningYearIndex = 145;  // "1994"
// The year list runs a year past the converted years at each end.
constexpr int FirstListedYear = FirstYear - 1;
constexpr int LastListedYear = LastYear + 1;
static_assert(FirstListedYear + static_cast<int>(OpeningYearIndex) == 1994);

constexpr Cp1256Text InvalidDateText{u8"الـتـاريخ غـيـر صـحـيـح"};
constexpr Cp1256Text InvalidDateCaption{u8"خـطــأ"};
// An OK button and the stop icon; the texts read right to left.
constexpr UINT InvalidDateStyle = 0x0810;
static_assert(InvalidDateStyle == (MB_OK | MB_ICONSTOP | MB_RTLREADING));

}  // namespace

std::int16_t CONVERTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            FillDateLists(dialog);
            break;
        case WM_COMMAND:
            switch (wParam) {
                case ConvertButton:
                    if (CheckDateFields(dialog) == 1) ShowDayFacts(dialog);
                    break;
                case EndButton:
                    EndDialog(dialog, 0);
                    break;
                case AboutButton:
                    OpenAboutBox(dialog);
                    break;
                default:
                    break;  // the fields' notifications, and Esc's cancel: the dialog stays
            }
            break;
        default:
            break;
    }
    return 0;
}

void FillDateLists(HWND dialog) {
    char number[8];
    SendDlgItemMessage(dialog, DayField, CB_RESETCONTENT, 0, 0);
    for (int day = 1; day <= 31; ++day) {
        wsprintf(number, "%d", day);
        SendDlgItemMessage(dialog, DayField, CB_ADDSTRING, 0, number);
    }
    SendDlgItemMessage(dialog, DayField, CB_SETCURSEL, OpeningDayIndex, 0);

    SendDlgItemMessage(dialog, MonthField, CB_RESETCONTENT, 0, 0);
    for (const Name20& month : ConverterNameSet.GregorianMonthNames) {
        SendDlgItemMessage(dialog, MonthField, CB_ADDSTRING, 0, month.c_str());
    }
    SendDlgItemMessage(dialog, MonthField, CB_SETCURSEL, OpeningMonthIndex, 0);

    SendDlgItemMessage(dialog, YearField, CB_RESETCONTENT, 0, 0);
    for (int year = FirstListedYear; year <= LastListedYear; ++year) {
        wsprintf(number, "%d", year);
        SendDlgItemMessage(dialog, YearField, CB_ADDSTRING, 0, number);
    }
    SendDlgItemMessage(dialog, YearField, CB_SETCURSEL, OpeningYearIndex, 0);
}

int CheckDateFields(HWND dialog) {
    char dayText[FieldTextSize], yearText[FieldTextSize], monthText[FieldTextSize];
    GetDlgItemText(dialog, DayField, dayText, FieldTextSize);
    GetDlgItemText(dialog, YearField, yearText, FieldTextSize);
    GetDlgItemText(dialog, MonthField, monthText, FieldTextSize);
    converterState.currentDate = {ParseNumberText(yearText), FindMonthName(monthText),
                                  ParseNumberText(dayText)};
    if (IsConvertibleDate(converterState.currentDate)) return 1;
    MessageBox(dialog, InvalidDateText.c_str(), InvalidDateCaption.c_str(), InvalidDateStyle);
    return 0;
}

void ShowDayFacts(HWND dialog) {
    // The moon-sighting adjustment is read afresh for every conversion, so that a change to
    // the settings file shows at the next press.
    const DayFacts facts =
        ComputeDayFacts(converterState.currentDate, ConverterNameSet, ReadHijriAdjust());
    const ResultTexts texts = ComposeResultTexts(facts);
    SetDlgItemText(dialog, WeekdayText, texts.weekday);
    SetDlgItemText(dialog, HijriText, texts.hijri);
    SetDlgItemText(dialog, SolarHijriText, texts.solarHijri);
    SetDlgItemText(dialog, StarText, texts.star);
    SetDlgItemText(dialog, LocalSeasonText, texts.localSeason);
    SetDlgItemText(dialog, SeasonText, texts.season);
}

void OpenAboutBox(HWND dialog) {
    const DialogProc procedure = MakeProcInstance(DSPINFOPROC, converterState.instance);
    DialogBox(converterState.instance, "VANTOQSYS", dialog, procedure);
    FreeProcInstance(procedure);
}

std::int16_t DSPINFOPROC(HWND box, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return 1;  // the focus goes to the first tab stop, "موافق"
    if (message == WM_COMMAND && wParam == AboutOkButton) {
        EndDialog(box, 0);
        return 1;
    }
    return 0;
}

}  // namespace vancal
