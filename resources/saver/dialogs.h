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

inline constexpr const char* AboutBoxTemplate = "DLG_VANTOQINFO";

inline constexpr int SaverDialogCount = 5;
extern const platform::DialogResource SaverDialogs[SaverDialogCount];

}  // namespace vancal
