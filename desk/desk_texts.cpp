// What the companion says.
#include "desk/desk_texts.h"

#include <string_view>

#include "platform/base/cp1256.h"
#include "prayer/prayer_times.h"
#include "texts/prayer_names.h"
#include "texts/result_texts.h"

namespace desk {
namespace {

using platform::AppendCp1256AsUtf8;
using platform::Cp1256Text;

constexpr Cp1256Text MinuteOne{u8"دقيقة واحدة"};
constexpr Cp1256Text MinuteTwo{u8"دقيقتين"};  // after بعد, in the genitive
constexpr Cp1256Text MinutesFew{u8"دقائق"};   // 3 to 10
constexpr Cp1256Text MinutesMany{u8"دقيقة"};  // 11 and more
constexpr Cp1256Text After{u8"بعد "};
constexpr Cp1256Text HijriEra{u8" هـ"};
constexpr Cp1256Text GregorianEra{u8" م"};
constexpr Cp1256Text NextPrayerLabel{u8"الصلاة القادمة: "};
constexpr Cp1256Text Comma{u8"، "};
constexpr Cp1256Text InPlace{u8" في "};
constexpr Cp1256Text PrayerWord{u8"صلاة "};
constexpr Cp1256Text ByTimeZone{u8"موقعك حسب المنطقة الزمنية للجهاز: "};
constexpr Cp1256Text ByLocationService{u8"موقعك حسب خدمة تحديد الموقع: "};
constexpr Cp1256Text ToChange{u8"لتغييره اختر «الإعدادات...» من القائمة"};
constexpr Cp1256Text BeforeNoon{u8" ص"};
constexpr Cp1256Text AfterNoon{u8" م"};
constexpr Cp1256Text FridayPrayer{u8"الجمعة"};
constexpr Cp1256Text Imsak{u8"الإمساك"};
constexpr Cp1256Text Iftar{u8"الإفطار"};
constexpr Cp1256Text SuhoorLabel{u8"السحور: "};
constexpr Cp1256Text ItsTime{u8"حان وقت "};
constexpr Cp1256Text RemindMe{u8"ذكّرني "};
constexpr Cp1256Text StopAction{u8"إيقاف"};
constexpr Cp1256Text StopSound{u8"إيقاف الصوت"};

constexpr char Tatweel = Cp1256Text<2>{u8"ـ"}.bytes[0];

// The card's and the converter's names stretch some words with tatweel to fill a panel; in a
// line of text, and read aloud, they stand plain.
void Append(std::string& out, std::string_view cp1256) {
    std::string plain;
    for (const char byte : cp1256) {
        if (byte != Tatweel) plain += byte;
    }
    AppendCp1256AsUtf8(out, plain);
}

// What a reminder is of: the prayer as the card names it, but Friday's noon prayer, or Imsak.
std::string_view NameOf(const Reminder& reminder) {
    if (reminder.kind == ReminderKind::Suhoor) return Imsak.view();
    if (reminder.prayer == DhuhrIndex && IsFriday(reminder.date)) return FridayPrayer.view();
    return vancal::PrayerTimeNames[reminder.prayer].view();
}

// "الإفطار 17:16، بعد 42 دقيقة": a time still to come and the minutes to it.
void AppendTimeToCome(std::string& out, std::string_view name, const NextPrayer& next,
                      HourClock clock) {
    Append(out, name);
    out += ' ';
    out += ClockTimeText(next.prayer.minuteOfDay, clock);
    Append(out, Comma.view());
    out += MinutesLeftText(next.minutesLeft);
}

}  // namespace

std::string SiteName(const Site& site) {
    if (site.place) return site.place->name;
    std::string name;
    Append(name, vancal::CityTable[site.city].name.view());
    return name;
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
    if (clock == HourClock::Twelve)
        Append(text, hour24 < 12 ? BeforeNoon.view() : AfterNoon.view());
    return text;
}

std::string MinutesAfterNumber(int minutes) {
    std::string text;
    Append(text, minutes >= 3 && minutes <= 10 ? MinutesFew.view() : MinutesMany.view());
    return text;
}

std::string MinutesLeftText(int minutes) {
    std::string text;
    Append(text, After.view());
    if (minutes == 1) {
        Append(text, MinuteOne.view());
    } else if (minutes == 2) {
        Append(text, MinuteTwo.view());
    } else {
        text += std::to_string(minutes) + ' ' + MinutesAfterNumber(minutes);
    }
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
    const vancal::ResultTexts texts = vancal::ComposeResultTexts(facts);
    std::string text;
    Append(text, texts.weekday);
    if (facts.hijriFound) {
        Append(text, Comma.view());
        Append(text, texts.hijri);
        AppendCp1256AsUtf8(text, HijriEra.view());  // its tatweel is the mark itself
    }
    text += '\n';
    text += std::to_string(date.day);
    text += ' ';
    Append(text, vancal::ConverterNameSet.GregorianMonthNames[date.month - 1].view());
    text += ' ';
    text += std::to_string(date.year);
    Append(text, GregorianEra.view());
    text += '\n';
    const NextPrayer next = NextPrayerAfter(site, now);
    Append(text, NextPrayerLabel.view());
    AppendTimeToCome(text, NameOf(next.prayer), next, clock);
    Append(text, InPlace.view());
    text += SiteName(site);
    const FastTimes fast = FastTimesAfter(site, imsakMinutes, now);
    if (fast.imsak) {
        text += '\n';
        AppendTimeToCome(text, Imsak.view(), *fast.imsak, clock);
    }
    if (fast.iftar) {
        text += '\n';
        AppendTimeToCome(text, Iftar.view(), *fast.iftar, clock);
    }
    return text;
}

std::string FoundSiteText(FoundBy by, const std::string& name) {
    std::string text;
    Append(text, by == FoundBy::TimeZone ? ByTimeZone.view() : ByLocationService.view());
    text += name;
    text += '\n';
    Append(text, ToChange.view());
    return text;
}

NotificationText ReminderText(const Site& site, const Reminder& reminder, HourClock clock) {
    NotificationText text;
    const std::string_view name = NameOf(reminder);
    const bool suhoor = reminder.kind == ReminderKind::Suhoor;
    // A snoozed reminder may come after the time it was early for: then the time has come.
    const int minutesLeft = static_cast<int>((reminder.prayerTime - reminder.remindAt) / 60);
    if (minutesLeft <= 0) Append(text.summary, ItsTime.view());
    Append(text.summary, suhoor ? (minutesLeft > 0 ? SuhoorLabel.view() : "") : PrayerWord.view());
    Append(text.summary, name);
    if (minutesLeft > 0) {
        text.summary += ' ';
        text.summary += MinutesLeftText(minutesLeft);
    }
    Append(text.body, name);
    text.body += ' ';
    text.body += ClockTimeText(reminder.minuteOfDay, clock);
    Append(text.body, InPlace.view());
    text.body += SiteName(site);
    return text;
}

std::string StopActionText() {
    std::string text;
    Append(text, StopAction.view());
    return text;
}

std::string StopSoundText() {
    std::string text;
    Append(text, StopSound.view());
    return text;
}

std::string SnoozeText(int minutes) {
    std::string text;
    Append(text, RemindMe.view());
    text += MinutesLeftText(minutes);
    return text;
}

}  // namespace desk
