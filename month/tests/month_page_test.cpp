// The month's page: its rows in both calendars, the six times on the site's clock, and the
// Friday, Ramadan and today marks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "month/month_page.h"
#include "platform/base/cp1256.h"
#include "site/site.h"
#include "test_support/texts_language.h"

namespace vancal {
namespace {

constexpr std::size_t Fajr = FirstTimeColumn, Sunrise = Fajr + 1, Dhuhr = Fajr + 2, Asr = Fajr + 3,
                      Maghrib = Fajr + 4, Isha = Fajr + 5;

MonthRequest Gregorian(std::int16_t year, std::int16_t month, std::int16_t adjust = 0) {
    return {MonthCalendar::Gregorian, year, month, adjust};
}

Site Place(const char* name, double latitude, double longitude, const char* zone,
           world::Method method) {
    std::optional<Site> site =
        PlaceSite({name, {latitude, longitude}, zone, method, world::Madhab::Shafi}, 0);
    EXPECT_TRUE(site.has_value()) << "no " << zone << " in the zone database";
    return site.value_or(CitySite(2, 0));
}

// Riyadh, January 1995: the card's times of its first day, 1 January, a Sunday that the
// table calls 30 Rajab 1415; the month ends on 1 Ramadan, whose Isha is two hours after
// Maghrib instead of one and a half.
TEST(MonthPage, RiyadhJanuary1995ReadsAsTheCardDoes) {
    const MonthPage page = ComposeMonthPage(CitySite(2, 0), Gregorian(1995, 1),
                                            GregorianDate{1995, 1, 14}, PageClock::TwelveHourDial);
    EXPECT_EQ(page.title, "يناير 1995");
    EXPECT_EQ(page.subtitle, "رجب – شعبان – رمضان 1415");
    EXPECT_EQ(page.site, "الرياض");
    EXPECT_EQ(page.headings[Fajr], "الفجر");
    EXPECT_EQ(page.headings[Isha], "العشاء");
    ASSERT_EQ(page.rows.size(), 31u);

    const PageRow& first = page.rows[0];
    EXPECT_EQ(first.cells[WeekdayColumn], "الأحد");  // Sunday, without the card's tatweel
    EXPECT_EQ(first.cells[GregorianColumn], "1");
    EXPECT_EQ(first.cells[HijriColumn], "30 رجب");  // the first row names its month
    const std::string times[] = {"05:12", "06:37", "11:57", "02:56", "05:16", "06:46"};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(first.cells[Fajr + i], times[i]) << "time " << i;
    EXPECT_EQ(page.rows[6].cells[Dhuhr], "12:00");          // the dial's noon is 12, not 0
    EXPECT_EQ(page.rows[1].cells[HijriColumn], "1 شعبان");  // a new month is named
    EXPECT_EQ(page.rows[2].cells[HijriColumn], "2");

    // A Saturday-first week puts the Fridays on the 6th, 13th, 20th and 27th; 1 Ramadan is
    // the 31st, and today the 14th.
    for (std::size_t i = 0; i < page.rows.size(); ++i) {
        const PageRow& row = page.rows[i];
        const int day = static_cast<int>(i) + 1;
        SCOPED_TRACE(day);
        EXPECT_EQ(row.friday, day % 7 == 6);
        EXPECT_EQ(row.ramadan, day == 31);
        EXPECT_EQ(row.today, day == 14);
    }
    EXPECT_EQ(page.rows[30].cells[HijriColumn], "1 رمضان");
    EXPECT_EQ(page.rows[30].cells[Maghrib], "05:38");
    EXPECT_EQ(page.rows[30].cells[Isha], "07:38");
    EXPECT_TRUE(page.rightToLeft);
}

// In English the page reads left to right, with the same days and times.
TEST(MonthPage, InEnglish) {
    const test_support::TextsLanguage english("en");
    const MonthPage page = ComposeMonthPage(CitySite(2, 0), Gregorian(1995, 1),
                                            GregorianDate{1995, 1, 14}, PageClock::TwelveHourDial);
    EXPECT_EQ(page.title, "January 1995");
    EXPECT_EQ(page.subtitle, "Rajab – Shaban – Ramadan 1415");
    EXPECT_EQ(page.site, "Riyadh");
    EXPECT_EQ(page.headings[WeekdayColumn], "Day");
    EXPECT_EQ(page.headings[Sunrise], "Sunrise");
    EXPECT_EQ(page.rows[0].cells[WeekdayColumn], "Sunday");
    EXPECT_EQ(page.rows[0].cells[HijriColumn], "30 Rajab");
    EXPECT_EQ(page.rows[0].cells[Fajr], "05:12");
    EXPECT_EQ(page.legend[0], "Friday");
    EXPECT_EQ(page.method.rfind("Method: as on the card: Fajr at 18 degrees", 0), 0u)
        << page.method;
    EXPECT_FALSE(page.rightToLeft);
}

// The moon-sighting adjustment moves the Hijri column and the Ramadan mark with it, and
// the Ramadan rule of Isha; a today outside the month marks nothing.
TEST(MonthPage, TheAdjustmentMovesRamadanAndItsIsha) {
    const MonthPage page = ComposeMonthPage(CitySite(2, 1), Gregorian(1995, 1, 1),
                                            GregorianDate{1995, 2, 1}, PageClock::TwelveHourDial);
    ASSERT_EQ(page.rows.size(), 31u);
    EXPECT_EQ(page.rows[0].cells[HijriColumn], "1 شعبان");
    EXPECT_EQ(page.rows[29].cells[HijriColumn], "1 رمضان");
    EXPECT_FALSE(page.rows[28].ramadan);
    EXPECT_TRUE(page.rows[29].ramadan);
    EXPECT_TRUE(page.rows[30].ramadan);
    EXPECT_EQ(page.rows[29].cells[Isha], "07:37");  // Maghrib 05:37 and two hours
    for (const PageRow& row : page.rows)
        EXPECT_FALSE(row.today);
}

// A place's times on its own clock: Cairo in August 2025 keeps summer time, UTC+3, and the
// Egyptian authority's figures for the 16th are Fajr 04:49, Maghrib 19:35 and Isha 20:58.
// Tromso in its polar night has no sunrise, Asr or Maghrib, written as the card writes them.
TEST(MonthPage, APlacesTimesOnItsClockAndTheTimesThatDoNotHappen) {
    const MonthPage cairo = ComposeMonthPage(
        Place("القاهرة", 30.0444, 31.2357, "Africa/Cairo", world::Method::Egyptian),
        Gregorian(2025, 8), std::nullopt, PageClock::TwentyFourHour);
    ASSERT_EQ(cairo.rows.size(), 31u);
    EXPECT_EQ(cairo.site, "القاهرة");
    EXPECT_NE(cairo.method.find("Africa/Cairo"), std::string::npos) << cairo.method;
    const PageRow& sixteenth = cairo.rows[15];
    EXPECT_EQ(sixteenth.cells[Fajr], "04:49");
    EXPECT_EQ(sixteenth.cells[Maghrib], "19:35");
    EXPECT_EQ(sixteenth.cells[Isha], "20:58");

    const MonthPage tromso = ComposeMonthPage(
        Place("Tromsø", 69.6492, 18.9553, "Europe/Oslo", world::Method::MuslimWorldLeague),
        Gregorian(2026, 12), std::nullopt, PageClock::TwentyFourHour);
    EXPECT_EQ(tromso.site, "Tromsø");
    const PageRow& winter = tromso.rows[20];
    EXPECT_EQ(winter.cells[Sunrise], "–");
    EXPECT_EQ(winter.cells[Maghrib], "–");
    EXPECT_EQ(winter.cells[Asr], "–");  // the sun stays below Asr's altitude too
    EXPECT_NE(winter.cells[Fajr], "–");
    EXPECT_NE(winter.cells[Dhuhr], "–");
}

// A Hijri month's page: Ramadan 1448 every day, the Gregorian column naming its months.
TEST(MonthPage, AHijriMonthNamesTheGregorianMonthsItSpans) {
    const MonthPage page = ComposeMonthPage(CitySite(0, 0), {MonthCalendar::Hijri, 1448, 9, 0},
                                            std::nullopt, PageClock::TwelveHourDial);
    EXPECT_EQ(page.title, "رمضان 1448");
    ASSERT_GE(page.rows.size(), 29u);
    for (const PageRow& row : page.rows)
        EXPECT_TRUE(row.ramadan);
    EXPECT_EQ(page.rows[0].cells[HijriColumn], "1");
    EXPECT_NE(page.rows[0].cells[GregorianColumn].find(' '), std::string::npos)
        << page.rows[0].cells[GregorianColumn];
    for (const PageRow& row : page.rows) {
        const bool named = row.cells[GregorianColumn].find(' ') != std::string::npos;
        const bool first = &row == &page.rows[0];
        EXPECT_EQ(named, first || row.cells[GregorianColumn].rfind("1 ", 0) == 0)
            << row.cells[GregorianColumn];
    }
}

TEST(MonthPage, ShiftedMonthsCrossTheYear) {
    constexpr struct {
        std::int16_t year, month;
        int by;
        std::int16_t toYear, toMonth;
    } cases[] = {
        {2026, 12, 1, 2027, 1}, {2027, 1, -1, 2026, 12}, {2026, 6, 1, 2026, 7},
        {2026, 6, -1, 2026, 5}, {2026, 1, 24, 2028, 1},  {2026, 1, -13, 2024, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + " by " +
                     std::to_string(c.by));
        const MonthRequest shifted = ShiftedMonth(Gregorian(c.year, c.month, 1), c.by);
        EXPECT_EQ(shifted.year, c.toYear);
        EXPECT_EQ(shifted.month, c.toMonth);
        EXPECT_EQ(shifted.hijriAdjust, 1);
        EXPECT_EQ(shifted.calendar, MonthCalendar::Gregorian);
    }
}

}  // namespace
}  // namespace vancal
