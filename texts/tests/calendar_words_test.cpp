// The names in the user's language: in Arabic they are the engine's own, without the tatweel
// that stretches some of them on the card, so the companion and the month timetable never
// drift from the card and the converter; in English they are English.
#include "texts/calendar_words.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/calendar.h"
#include "platform/base/cp1256.h"
#include "prayer/prayer_times.h"
#include "test_support/texts_language.h"
#include "texts/method_labels.h"
#include "texts/prayer_names.h"

namespace vancal {
namespace {

std::string Plain(std::string_view cp1256) {
    std::string utf8 = platform::Cp1256ToUtf8(cp1256);
    const std::string tatweel = "\u0640";
    for (std::size_t at; (at = utf8.find(tatweel)) != std::string::npos;)
        utf8.erase(at, tatweel.size());
    return utf8;
}

TEST(CalendarWords, InArabicTheyAreTheEnginesOwn) {
    const test_support::TextsLanguage arabic("ar");
    const CalendarNameSet& names = ConverterNameSet;
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(WeekdayWord(i), Plain(names.WeekdayNames[i].view())) << "weekday " << i;
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(GregorianMonthWord(month), Plain(names.GregorianMonthNames[month - 1].view()))
            << "Gregorian month " << month;
        EXPECT_EQ(HijriMonthWord(month), Plain(names.HijriMonthNames[month - 1].view()))
            << "Hijri month " << month;
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(PrayerWord(i), Plain(PrayerTimeNames[i].view())) << "time " << i;
    for (int city = 0; city < CityCount; ++city)
        EXPECT_EQ(CityWord(city), Plain(CityTable[city].name.view())) << "city " << city;
    for (int i = 0; i < world::MethodCount; ++i)
        EXPECT_EQ(MethodWord(static_cast<world::Method>(i)), Plain(MethodLabels[i].view()))
            << "method " << i;
    EXPECT_TRUE(TextsRightToLeft());
}

TEST(CalendarWords, InEnglishTheyAreEnglish) {
    const test_support::TextsLanguage english("en_GB");
    EXPECT_EQ(WeekdayWord(0), "Saturday");
    EXPECT_EQ(WeekdayWord(6), "Friday");
    EXPECT_EQ(GregorianMonthWord(1), "January");
    EXPECT_EQ(HijriMonthWord(9), "Ramadan");
    EXPECT_EQ(PrayerWord(1), "Sunrise");
    EXPECT_EQ(CityWord(2), "Riyadh");
    EXPECT_EQ(MethodWord(world::Method::UmmAlQura), "Umm al-Qura, Makkah");
    EXPECT_FALSE(TextsRightToLeft());
    // Out of the tables, nothing rather than a neighbour's name.
    EXPECT_EQ(WeekdayWord(7), "");
    EXPECT_EQ(GregorianMonthWord(0), "");
    EXPECT_EQ(HijriMonthWord(13), "");
}

}  // namespace
}  // namespace vancal
