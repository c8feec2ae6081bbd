// The calendar's names in the user's language.
#include "texts/calendar_words.h"

#include <iterator>
#include <string_view>

#include "texts/city_names.h"
#include "texts/translation.h"

namespace vancal {
namespace {

constexpr std::string_view Weekdays[] = {
    TrLater("Saturday"),  TrLater("Sunday"),   TrLater("Monday"), TrLater("Tuesday"),
    TrLater("Wednesday"), TrLater("Thursday"), TrLater("Friday"),
};

constexpr std::string_view GregorianMonths[] = {
    TrLater("January"),   TrLater("February"), TrLater("March"),    TrLater("April"),
    TrLater("May"),       TrLater("June"),     TrLater("July"),     TrLater("August"),
    TrLater("September"), TrLater("October"),  TrLater("November"), TrLater("December"),
};

constexpr std::string_view HijriMonths[] = {
    TrLater("Muharram"),      TrLater("Safar"),         TrLater("Rabi al-Awwal"),
    TrLater("Rabi al-Thani"), TrLater("Jumada al-Ula"), TrLater("Jumada al-Akhira"),
    TrLater("Rajab"),         TrLater("Shaban"),        TrLater("Ramadan"),
    TrLater("Shawwal"),       TrLater("Dhu al-Qadah"),  TrLater("Dhu al-Hijjah"),
};

constexpr std::string_view Prayers[] = {
    TrLater("Fajr"), TrLater("Sunrise"), TrLater("Dhuhr"),
    TrLater("Asr"),  TrLater("Maghrib"), TrLater("Isha"),
};

// One a method, in the order of world::Method.
constexpr std::string_view Methods[] = {
    TrLater("Muslim World League"),
    TrLater("Egyptian General Authority of Survey"),
    TrLater("University of Islamic Sciences, Karachi"),
    TrLater("Umm al-Qura, Makkah"),
    TrLater("Dubai"),
    TrLater("Moonsighting Committee"),
    TrLater("Islamic Society of North America"),
    TrLater("Kuwait"),
    TrLater("Qatar"),
    TrLater("Singapore"),
    TrLater("Institute of Geophysics, Tehran"),
    TrLater("Presidency of Religious Affairs, Turkey"),
    TrLater("JAKIM, Malaysia"),
    TrLater("Kemenag, Indonesia"),
};
static_assert(std::size(Methods) == world::MethodCount, "each method has its word");

template <std::size_t N>
std::string Word(const std::string_view (&words)[N], int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return {};
    return Tr(words[index]);
}

}  // namespace

std::string WeekdayWord(int weekday) {
    return Word(Weekdays, weekday);
}

std::string GregorianMonthWord(int month) {
    return Word(GregorianMonths, month - 1);
}

std::string HijriMonthWord(int month) {
    return Word(HijriMonths, month - 1);
}

std::string PrayerWord(int index) {
    return Word(Prayers, index);
}

std::string CityWord(int city) {
    return Word(CityNames, city);
}

std::string MethodWord(world::Method method) {
    return Word(Methods, static_cast<int>(method));
}

}  // namespace vancal
