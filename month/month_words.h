// Every text of the month timetable, its window and its PDF, in English as the code writes
// them; each is shown through Tr, in the user's language (Arabic by default).
#pragma once

#include <string_view>

#include "texts/translation.h"

namespace vancal {

inline constexpr std::string_view MonthWindowTitle = TrLater("Month timetable");
inline constexpr std::string_view WeekdayHeading = TrLater("Day");
inline constexpr std::string_view GregorianHeading = TrLater("Gregorian");
inline constexpr std::string_view HijriHeading = TrLater("Hijri");
inline constexpr std::string_view MethodLabel = TrLater("Method: ");
// The five cities' own computation, as the card has it.
inline constexpr std::string_view CityMethodText = TrLater(
    "as on the card: Fajr at 18 degrees, Isha an hour and a half after Maghrib, two hours in "
    "Ramadan");
inline constexpr std::string_view ShafiAsrText = TrLater(", Asr at a shadow of one length");
inline constexpr std::string_view HanafiAsrText = TrLater(", Asr at a shadow of two lengths");
inline constexpr std::string_view ZoneLabel = TrLater(", on the clock of ");
inline constexpr std::string_view FridayLegend = TrLater("Friday");
inline constexpr std::string_view RamadanLegend = TrLater("Ramadan");
inline constexpr std::string_view TodayLegend = TrLater("Today");
inline constexpr std::string_view NoTimeText = "–";   // a time that does not happen that day
inline constexpr std::string_view NoHijriText = "-";  // a day outside the Hijri table
inline constexpr std::string_view PreviousMonthText = TrLater("Previous month");
inline constexpr std::string_view NextMonthText = TrLater("Next month");
inline constexpr std::string_view PrintText = TrLater("Print...");
inline constexpr std::string_view SavePdfText = TrLater("Save as PDF...");
inline constexpr std::string_view PdfFilter = TrLater("PDF document (*.pdf)");
inline constexpr std::string_view SaveFailedTitle = TrLater("Not saved");
inline constexpr std::string_view SaveFailedText =
    TrLater("The month timetable could not be saved in the file:");

}  // namespace vancal
