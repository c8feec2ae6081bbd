// Every text of the month timetable, its window and its PDF: one list, so that a language
// more is one list more.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/cp1256.h"

namespace vancal {

// clang-format off
inline constexpr platform::Cp1256Text MonthWindowTitle{u8"جدول الشهر"};
inline constexpr platform::Cp1256Text WeekdayHeading{u8"اليوم"};
inline constexpr platform::Cp1256Text GregorianHeading{u8"الميلادي"};
inline constexpr platform::Cp1256Text HijriHeading{u8"الهجري"};
inline constexpr platform::Cp1256Text MethodLabel{u8"طريقة الحساب: "};
// The five cities' own computation, as the card has it.
inline constexpr platform::Cp1256Text CityMethodText{
    u8"حساب البطاقة: الفجر على 18 درجة، والعشاء بعد المغرب بساعة ونصف وبساعتين في رمضان"};
inline constexpr platform::Cp1256Text ShafiAsrText{u8"، العصر بظل المثل"};
inline constexpr platform::Cp1256Text HanafiAsrText{u8"، العصر بظل المثلين"};
inline constexpr platform::Cp1256Text ZoneLabel{u8"، بتوقيت "};
inline constexpr platform::Cp1256Text FridayLegend{u8"الجمعة"};
inline constexpr platform::Cp1256Text RamadanLegend{u8"رمضان"};
inline constexpr platform::Cp1256Text TodayLegend{u8"اليوم"};
inline constexpr platform::Cp1256Text NoTimeText{u8"–"};  // a time that does not happen that day
inline constexpr platform::Cp1256Text NoHijriText{u8"-"};  // a day outside the Hijri table
inline constexpr platform::Cp1256Text PreviousMonthText{u8"الشهر السابق"};
inline constexpr platform::Cp1256Text NextMonthText{u8"الشهر التالي"};
inline constexpr platform::Cp1256Text PrintText{u8"طباعة..."};
inline constexpr platform::Cp1256Text SavePdfText{u8"حفظ بصيغة PDF..."};
inline constexpr platform::Cp1256Text PdfFilter{u8"مستند PDF (*.pdf)"};
inline constexpr platform::Cp1256Text SaveFailedTitle{u8"تعذر الحفظ"};
inline constexpr platform::Cp1256Text SaveFailedText{u8"تعذر حفظ جدول الشهر في الملف:"};
// clang-format on

template <std::size_t N>
std::string Utf8Words(const platform::Cp1256Text<N>& text) {
    return platform::Cp1256ToUtf8(text.view());
}

}  // namespace vancal
