// What the companion says.
#include "desk/desk_texts.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/calendar.h"
#include "prayer/prayer_times.h"
#include "texts/calendar_words.h"
#include "texts/translation.h"

namespace desk {
namespace {

using vancal::Tr;
using vancal::TrLater;

constexpr std::string_view HijriEra = TrLater(" AH");
constexpr std::string_view GregorianEra = TrLater(" CE");
constexpr std::string_view NextPrayerLabel = TrLater("Next prayer: ");
constexpr std::string_view Comma = TrLater(", ");
constexpr std::string_view InPlace = TrLater(" in ");
constexpr std::string_view ByTimeZone = TrLater("Your location by the computer's time zone: ");
constexpr std::string_view ByLocationService = TrLater("Your location by the location service: ");
constexpr std::string_view ToChange = TrLater("To change it, choose \"Settings...\" in the menu");
constexpr std::string_view BeforeNoon = TrLater(" AM");
constexpr std::string_view AfterNoon = TrLater(" PM");
constexpr std::string_view FridayPrayer = TrLater("Friday prayer");
constexpr std::string_view Imsak = TrLater("Imsak");
constexpr std::string_view Iftar = TrLater("Iftar");
// A reminder's summary, "{name}" the prayer's and "{left}" the minutes to it.
constexpr std::string_view PrayerComing = TrLater("{name} is {left}");
constexpr std::string_view PrayerCome = TrLater("It is time for {name}");
constexpr std::string_view SuhoorComing = TrLater("Suhoor: Imsak is {left}");
constexpr std::string_view SuhoorCome = TrLater("It is time for Imsak");
constexpr std::string_view RemindMe = TrLater("Remind me {left}");
constexpr std::string_view StopAction = TrLater("Stop");
constexpr std::string_view StopSound = TrLater("Stop the sound");

// `text` in the user's language with each placeholder given its value; a catalogue that
// leaves one out loses only that part.
std::string Filled(std::string_view text,
                   std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string filled = Tr(text);
    for (const auto& [placeholder, value] : values) {
        const std::size_t at = filled.find(placeholder);
        if (at != std::string::npos) filled.replace(at, placeholder.size(), value);
    }
    return filled;
}

// What a reminder is of: the prayer, but Friday's noon prayer, or Imsak.
std::string NameOf(const Reminder& reminder) {
    if (reminder.kind == ReminderKind::Suhoor) return Tr(Imsak);
    if (reminder.prayer == DhuhrIndex && IsFriday(reminder.date)) return Tr(FridayPrayer);
    return vancal::PrayerWord(reminder.prayer);
}

// "Iftar 17:16, in 42 minutes": a time still to come and the minutes to it.
void AppendTimeToCome(std::string& out, const std::string& name, const NextPrayer& next,
                      HourClock clock) {
    out += name;
    out += ' ';
    out += ClockTimeText(next.prayer.minuteOfDay, clock);
    out += Tr(Comma);
    out += MinutesLeftText(next.minutesLeft);
}

}  // namespace

std::string SiteName(const Site& site) {
    if (site.place) return site.place->name;
    return vancal::CityWord(site.city);
}

std::string ClockTimeText(int minuteOfDay, HourClock clock) {
    const int hour24 = minuteOfDay / 60;  // [0, 23]
    const int minute = minuteOfDay % 60;
    // The 12-hour clock counts 12, 1, ..., 11 in each half of the day.
    const int hour = clock == HourClock::TwentyFour ? hour24 : (hour24 + 11) % 12 + 1;
    std::string text;
    text += static_cast<char>('0' + hour / 10);
    text += static_cast<char>('0' + hour % 10);
    text += ':';
    text += static_cast<char>('0' + minute / 10);
    text += static_cast<char>('0' + minute % 10);
    if (clock == HourClock::Twelve) text += Tr(hour24 < 12 ? BeforeNoon : AfterNoon);
    return text;
}

std::string MinutesLeftText(int minutes) {
    const int count = std::max(minutes, 0);
    std::string text =
        vancal::TrCount("in %d minute", "in %d minutes", static_cast<unsigned long>(count));
    // Arabic writes one and two minutes as words, without the figure.
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(count));
    return text;
}

int HijriDayOf(const Site& site, vancal::GregorianDate date) {
    const vancal::HijriDateResult hijri =
        vancal::AdjustedHijriDate(vancal::ToDayNumber(date), site.hijriAdjust);
    return hijri.found ? hijri.date.day : 0;
}

std::string TooltipText(const Site& site, Instant now, HourClock clock, int imsakMinutes) {
    const vancal::GregorianDate date = SiteClockAt(site, now).date;
    const vancal::DayFacts facts =
        vancal::ComputeDayFacts(date, vancal::ConverterNameSet, site.hijriAdjust);
    std::string text = vancal::WeekdayWord(facts.weekday);
    if (facts.hijriFound) {
        text += Tr(Comma);
        text += std::to_string(facts.hijri.day) + ' ' + vancal::HijriMonthWord(facts.hijri.month) +
                ' ' + std::to_string(facts.hijri.year) + Tr(HijriEra);
    }
    text += '\n';
    text += std::to_string(date.day) + ' ' + vancal::GregorianMonthWord(date.month) + ' ' +
            std::to_string(date.year) + Tr(GregorianEra);
    text += '\n';
    const NextPrayer next = NextPrayerAfter(site, now);
    text += Tr(NextPrayerLabel);
    AppendTimeToCome(text, NameOf(next.prayer), next, clock);
    text += Tr(InPlace);
    text += SiteName(site);
    const FastTimes fast = FastTimesAfter(site, imsakMinutes, now);
    if (fast.imsak) {
        text += '\n';
        AppendTimeToCome(text, Tr(Imsak), *fast.imsak, clock);
    }
    if (fast.iftar) {
        text += '\n';
        AppendTimeToCome(text, Tr(Iftar), *fast.iftar, clock);
    }
    return text;
}

std::string FoundSiteText(FoundBy by, const std::string& name) {
    return Tr(by == FoundBy::TimeZone ? ByTimeZone : ByLocationService) + name + '\n' +
           Tr(ToChange);
}

NotificationText ReminderText(const Site& site, const Reminder& reminder, HourClock clock) {
    NotificationText text;
    const std::string name = NameOf(reminder);
    const bool suhoor = reminder.kind == ReminderKind::Suhoor;
    // A snoozed reminder may come after the time it was early for: then the time has come.
    const int minutesLeft = static_cast<int>((reminder.prayerTime - reminder.remindAt) / 60);
    if (minutesLeft > 0)
        text.summary = Filled(suhoor ? SuhoorComing : PrayerComing,
                              {{"{name}", name}, {"{left}", MinutesLeftText(minutesLeft)}});
    else
        text.summary = Filled(suhoor ? SuhoorCome : PrayerCome, {{"{name}", name}});
    text.body =
        name + ' ' + ClockTimeText(reminder.minuteOfDay, clock) + Tr(InPlace) + SiteName(site);
    return text;
}

std::string StopActionText() {
    return Tr(StopAction);
}

std::string StopSoundText() {
    return Tr(StopSound);
}

std::string SnoozeText(int minutes) {
    return Filled(RemindMe, {{"{left}", MinutesLeftText(minutes)}});
}

}  // namespace desk
