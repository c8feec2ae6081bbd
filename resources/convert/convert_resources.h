// The date converter's resources: the ids its procedures and its templates share, and the
// table of its dialogs, its menu and its icon.
#pragma once

#include "platform/ui/ui.h"

namespace vancal {

// The commands of the main window's menu bar "CONVERT".
enum : platform::UINT {
    ConvertDateCommand = 710,  // opens the conversion dialog
    ExitCommand = 720,         // ends the converter
};

// The controls of the conversion dialog "CONVERT". The star's value sits beside the label
// 111 and the local season's beside 112, so their ids run the other way from their labels'.
enum : platform::UINT {
    GregorianDateFrame = 101,
    DayLabel = 102,
    DayField = 103,
    MonthLabel = 104,
    MonthField = 105,
    YearLabel = 106,
    YearField = 107,
    ResultsFrame = 108,
    HijriLabel = 109,
    SolarHijriLabel = 110,
    StarLabel = 111,
    LocalSeasonLabel = 112,
    HijriText = 113,
    SolarHijriText = 114,
    LocalSeasonText = 116,
    StarText = 117,
    ButtonsFrame = 118,
    ConvertButton = 119,
    EndButton = 120,
    AboutButton = 201,
    WeekdayLabel = 202,
    WeekdayText = 203,
    SeasonLabel = 204,
    WeekdayRowFrame = 205,
    SeasonText = 206,
};

// The controls of the about box "VANTOQSYS".
enum : platform::UINT {
    AboutOkButton = 171,
    AboutTitleText = 172,
    AboutRightsText = 173,
    AboutPostText = 174,
    AboutTelephoneText = 175,
};

// The resource numbers the converter carries.
inline constexpr int ConverterIconId = 7000;

extern const platform::ResourceTable ConverterResources;

}  // namespace vancal
