// The screen saver's dialog templates: the configuration dialog, the about box, and the
// three password dialogs of the screen-saver library.
#pragma once

#include "platform/base/cp1256.h"
#include "platform/ui/ui.h"

namespace vancal {

// The saver's title: the caption of its dialogs and of the library's password dialogs.
inline constexpr platform::Cp1256Text SaverTitle{u8"تقويم الفانتوق"};

// Control ids of the configuration dialog and the about box.
enum : int {
    IdcCityGroup = 7000,
    IdcCityLabel = 7001,
    IdcCityList = 7002,
    IdcConfigureOk = 7004,
    IdcConfigureCancel = 7005,
    IdcAbout = 8005,
    IdcSetPassword = 8109,
    IdcProtected = 8108,
    IdcAboutOk = 101,
};

// Control ids of the place dialog.
enum : int {
    IdcPlaceLabel = 9001,
    IdcPlaceSearch = 9002,
    IdcPlaceFind = 9003,
    IdcPlaceList = 9004,
    IdcMethodLabel = 9005,
    IdcMethodList = 9006,
    IdcMadhabLabel = 9007,
    IdcMadhabList = 9008,
    IdcPlaceOk = 9009,
    IdcPlaceCancel = 9010,
    IdcElevationLabel = 9011,
    IdcElevationField = 9012,
    IdcPlaceLocate = 9013,
};

inline constexpr const char* AboutBoxTemplate = "DLG_VANTOQINFO";
inline constexpr const char* PlaceDialogTemplate = "DLG_PLACE";

// The city list's sixth line, which opens the place dialog, while no place is stored.
inline constexpr platform::Cp1256Text OtherPlace{u8"مدينة أخرى…"};

inline constexpr int SaverDialogCount = 6;
extern const platform::DialogResource SaverDialogs[SaverDialogCount];

}  // namespace vancal
