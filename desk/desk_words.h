// The companion's menu and dialog texts, and their hand-over to Qt.
#pragma once

#include <QString>

#include "platform/base/cp1256.h"

namespace desk {

// clang-format off
inline constexpr platform::Cp1256Text ShowCardText{u8"عرض البطاقة"};
inline constexpr platform::Cp1256Text ConverterText{u8"محول التاريخ"};
inline constexpr platform::Cp1256Text QiblaText{u8"القبلة"};
inline constexpr platform::Cp1256Text LocateText{u8"تحديد موقعي"};
inline constexpr platform::Cp1256Text SettingsText{u8"الإعدادات..."};
inline constexpr platform::Cp1256Text RemindersText{u8"التذكير بأوقات الصلاة"};
inline constexpr platform::Cp1256Text QuitText{u8"خروج"};

inline constexpr platform::Cp1256Text SettingsTitle{u8"إعدادات تقويم الفانتوق"};
inline constexpr platform::Cp1256Text CityLabel{u8"المدينة:"};
inline constexpr platform::Cp1256Text ChangeCityText{u8"تغيير المدينة..."};
inline constexpr platform::Cp1256Text RemindEveryPrayer{u8"التذكير عند كل صلاة"};
inline constexpr platform::Cp1256Text MinutesBeforeLabel{u8"قبل الصلاة بـ"};
inline constexpr platform::Cp1256Text AtPrayerTime{u8"عند دخول الوقت"};
inline constexpr platform::Cp1256Text SoundText{u8"تشغيل صوت مع التذكير"};
inline constexpr platform::Cp1256Text TwentyFourHourText{u8"الأوقات بنظام 24 ساعة"};
inline constexpr platform::Cp1256Text AutostartText{u8"البدء مع جلسة العمل"};
inline constexpr platform::Cp1256Text SaveText{u8"حفظ"};
inline constexpr platform::Cp1256Text CancelText{u8"إلغاء"};
inline constexpr platform::Cp1256Text SaveFailedText{u8"تعذر حفظ الإعدادات."};
inline constexpr platform::Cp1256Text AutostartFailedText{u8"تعذر تغيير البدء مع جلسة العمل."};
inline constexpr platform::Cp1256Text NotFoundText{u8"لم يوجد البرنامج:"};
// clang-format on

template <std::size_t N>
QString Words(const platform::Cp1256Text<N>& text) {
    return QString::fromStdU16String(platform::Cp1256ToUtf16(text.view()));
}

}  // namespace desk
