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

// The table of the six times: its column headings, each also the first half of the name a
// screen reader gives a row's control ("التذكير: الفجر").
inline constexpr platform::Cp1256Text PrayerColumn{u8"الوقت"};
inline constexpr platform::Cp1256Text RemindColumn{u8"التذكير"};
inline constexpr platform::Cp1256Text LeadColumn{u8"قبله بدقائق"};
inline constexpr platform::Cp1256Text AdjustColumn{u8"تعديل بالدقائق"};
inline constexpr platform::Cp1256Text SoundColumn{u8"الصوت"};
inline constexpr platform::Cp1256Text TryColumn{u8"تجربة الصوت"};
// The sounds a time may have, in the order of SoundChoice.
inline constexpr platform::Cp1256Text NoSoundText{u8"بلا صوت"};
inline constexpr platform::Cp1256Text ChimeText{u8"التنبيه"};
inline constexpr platform::Cp1256Text AdhanText{u8"الأذان"};
inline constexpr platform::Cp1256Text OwnFileText{u8"ملف من اختيارك..."};
inline constexpr platform::Cp1256Text TryText{u8"تجربة"};
inline constexpr platform::Cp1256Text StopText{u8"إيقاف"};

inline constexpr platform::Cp1256Text AdhanFileLabel{u8"ملف الأذان:"};
inline constexpr platform::Cp1256Text FajrAdhanFileLabel{u8"أذان الفجر:"};
inline constexpr platform::Cp1256Text ChooseFileText{u8"اختيار..."};
inline constexpr platform::Cp1256Text ClearFileText{u8"بلا ملف"};
inline constexpr platform::Cp1256Text NoAdhanFileText{u8"لم يُختر ملف، فيُسمع التنبيه بدلًا منه"};
inline constexpr platform::Cp1256Text NoFajrAdhanFileText{u8"لم يُختر ملف، فيُسمع أذان سائر الصلوات"};
inline constexpr platform::Cp1256Text ChooseSoundTitle{u8"اختيار ملف صوت"};
inline constexpr platform::Cp1256Text SoundFilesFilter{u8"ملفات الصوت"};
inline constexpr platform::Cp1256Text UnusableFileText{u8"لا يصلح هذا الملف صوتًا: يلزم ملف يمكن قراءته."};
inline constexpr platform::Cp1256Text VolumeLabel{u8"مستوى الصوت:"};
inline constexpr platform::Cp1256Text SnoozeLabel{u8"التأجيل بالدقائق:"};
inline constexpr platform::Cp1256Text SilenceLabel{u8"الهدوء بعد دخول الوقت بالدقائق:"};
inline constexpr platform::Cp1256Text NoSilenceText{u8"بلا هدوء"};
inline constexpr platform::Cp1256Text FridayLabel{u8"التذكير بالجمعة قبلها بدقائق:"};
inline constexpr platform::Cp1256Text ImsakLabel{u8"الإمساك قبل الفجر بدقائق:"};
inline constexpr platform::Cp1256Text SuhoorText{u8"التذكير بالسحور في رمضان"};
inline constexpr platform::Cp1256Text SuhoorLeadLabel{u8"قبل الإمساك بدقائق:"};
// clang-format on

template <std::size_t N>
QString Words(const platform::Cp1256Text<N>& text) {
    return QString::fromStdU16String(platform::Cp1256ToUtf16(text.view()));
}

}  // namespace desk
