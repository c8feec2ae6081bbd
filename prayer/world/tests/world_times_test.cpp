// Prayer times for any place, against the second computation of reference_sun.h, and the
// rules that move the clock, the day and the twilights.
#include "prayer/world/world_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "prayer/world/tests/reference_sun.h"

namespace world {
namespace {

using namespace reference;

using vancal::UnixEpochDay;

struct Case {
    const char* label;
    Figures figures;
    double lat, lon;
    const char* zone;
    vancal::GregorianDate date;
    Madhab madhab;
    double elevation = 0;  // metres
};

// Each method in a place it serves, on days across the year and both madhabs.
constexpr Case Cases[] = {
    {"London", MuslimWorldLeague, 51.5074, -0.1278, "Europe/London", {2024, 10, 15}, Madhab::Shafi},
    {"Cairo", Egyptian, 30.0444, 31.2357, "Africa/Cairo", {2024, 1, 20}, Madhab::Shafi},
    {"Karachi", Karachi, 24.8607, 67.0011, "Asia/Karachi", {2024, 6, 21}, Madhab::Hanafi},
    {"Makkah", UmmAlQura, 21.4225, 39.8262, "Asia/Riyadh", {2024, 2, 1}, Madhab::Shafi},
    {"Dubai", Dubai, 25.2048, 55.2708, "Asia/Dubai", {2024, 8, 5}, Madhab::Shafi},
    {"Chicago", Moonsighting, 41.8781, -87.6298, "America/Chicago", {2024, 5, 12}, Madhab::Shafi},
    {"Toronto", NorthAmerica, 43.6532, -79.3832, "America/Toronto", {2024, 11, 30}, Madhab::Hanafi},
    {"Kuwait", Kuwait, 29.3759, 47.9774, "Asia/Kuwait", {2025, 3, 10}, Madhab::Shafi},
    {"Doha", Qatar, 25.2854, 51.5310, "Asia/Qatar", {2025, 7, 1}, Madhab::Shafi},
    {"Singapore", Singapore, 1.3521, 103.8198, "Asia/Singapore", {2025, 9, 9}, Madhab::Shafi},
    {"Tehran", Tehran, 35.6892, 51.3890, "Asia/Tehran", {2025, 4, 2}, Madhab::Shafi},
    {"Istanbul", Turkey, 41.0082, 28.9784, "Europe/Istanbul", {2025, 12, 24}, Madhab::Shafi},
    {"Jakarta",
     MuslimWorldLeague,
     -6.2088,
     106.8456,
     "Asia/Jakarta",
     {2025, 2, 14},
     Madhab::Hanafi},
    {"Sydney", Moonsighting, -33.8688, 151.2093, "Australia/Sydney", {2025, 1, 5}, Madhab::Shafi},
    {"Kuala Lumpur", Jakim, 3.1390, 101.6869, "Asia/Kuala_Lumpur", {2026, 1, 1}, Madhab::Shafi},
    {"Bandung", Kemenag, -6.9175, 107.6191, "Asia/Jakarta", {2025, 6, 21}, Madhab::Shafi, 768},
};

// A method added without a case here, and so without its figures in reference_sun.h, stops
// the build.
consteval bool EveryMethodHasACase() {
    for (int method = 0; method < MethodCount; ++method) {
        bool found = false;
        for (const Case& c : Cases)
            found = found || static_cast<int>(c.figures.method) == method;
        if (!found) return false;
    }
    return true;
}
static_assert(EveryMethodHasACase());

// The expected seconds after the case's UT midnight, from the reference sun.
std::array<std::optional<double>, TimeCount> ReferenceSeconds(const Case& c, const Zone& zone) {
    const std::int64_t midnight =
        (std::int64_t{vancal::ToDayNumber(c.date)} - UnixEpochDay) * 86400;
    const int offsetMinutes = zone.OffsetAt(midnight + 43200) / 60;
    std::array<std::optional<double>, TimeCount> seconds =
        Times({c.figures, c.lat, c.lon, c.date, offsetMinutes, c.madhab,
               HighLatitudeRule::MiddleOfTheNight, 0, c.elevation});
    for (std::optional<double>& s : seconds) {
        if (s) *s -= static_cast<double>(midnight);
    }
    return seconds;
}

TEST(WorldTimes, EachMethodAgreesWithASecondComputationOfTheSun) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.label);
        const std::optional<Zone> zone = Zone::Named(c.zone);
        ASSERT_TRUE(zone);
        Settings settings;
        settings.method = c.figures.method;
        settings.madhab = c.madhab;
        const DayTimes times =
            ComputeDayTimes({c.lat, c.lon, c.elevation}, *zone, c.date, settings);
        const auto reference = ReferenceSeconds(c, *zone);
        const std::int64_t midnightMinute =
            (std::int64_t{vancal::ToDayNumber(c.date)} - UnixEpochDay) * 1440;
        for (int i = 0; i < TimeCount; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(times.times[i].found);
            const double minutes = *reference[i] / 60;
            const bool down = c.figures.sunriseDown && i == Sunrise;
            const double rounded = down                ? std::floor(minutes)
                                   : c.figures.roundUp ? std::ceil(minutes)
                                                       : std::round(minutes);
            const double got = static_cast<double>(times.times[i].utcMinute - midnightMinute);
            // The two computations agree within seconds; only a time that close to the
            // rounding's edge may land on either side of it. Asr, the sun high and its
            // altitude's rate low, takes the most: ours corrects the hour angle once, as the
            // rising and setting do, and lands up to 16 s from the converged instant (eight
            // places over 2024), where the other times keep within 3 s but on the days the sun
            // only just reaches a twilight's angle.
            const double margin = i == Asr ? 0.3 : 0.1;  // minutes
            const double edge = c.figures.roundUp ? minutes - std::floor(minutes)
                                                  : minutes - std::floor(minutes) - 0.5;
            if (std::fabs(edge) < margin || std::fabs(std::fabs(edge) - 1) < margin) {
                EXPECT_NEAR(got, rounded, 1.0);
            } else {
                EXPECT_EQ(got, rounded);
            }
            // The wall clock is UTC moved by the zone's offset at that minute.
            const std::int64_t local = times.times[i].utcMinute + times.times[i].utcOffsetMinutes;
            EXPECT_EQ(
                times.times[i].localMinute,
                local - std::int64_t{vancal::ToDayNumber(times.times[i].localDate) - UnixEpochDay} *
                            1440);
        }
    }
}

std::string Clock(const Time& time) {
    if (!time.found) return "--:--";
    const int hour = time.localMinute / 60;
    const int minute = time.localMinute % 60;
    return {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
            static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
}

DayTimes TimesAt(double lat, double lon, const char* zone, vancal::GregorianDate date,
                 Settings settings = {}) {
    return ComputeDayTimes({lat, lon}, *Zone::Named(zone), date, settings);
}

TEST(WorldTimes, ClocksChangeOnTheirDaylightSavingDays) {
    // Europe/London goes to BST at 01:00 UTC on 31 March 2024, America/New_York to EDT at
    // 07:00 UTC on 10 March 2024: every time of those days is after the change.
    struct Switch {
        double lat, lon;
        const char* zone;
        vancal::GregorianDate before, on;
        int before_offset, on_offset;
    };
    const Switch switches[] = {
        {51.5074, -0.1278, "Europe/London", {2024, 3, 30}, {2024, 3, 31}, 0, 60},
        {40.7128, -74.0060, "America/New_York", {2024, 3, 9}, {2024, 3, 10}, -300, -240},
        {51.5074, -0.1278, "Europe/London", {2024, 10, 26}, {2024, 10, 27}, 60, 0},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.zone);
        Settings settings;
        settings.method = Method::MuslimWorldLeague;
        const DayTimes before = TimesAt(s.lat, s.lon, s.zone, s.before, settings);
        const DayTimes on = TimesAt(s.lat, s.lon, s.zone, s.on, settings);
        for (int i = Sunrise; i < TimeCount; ++i) {
            EXPECT_EQ(before.times[i].utcOffsetMinutes, s.before_offset);
            EXPECT_EQ(on.times[i].utcOffsetMinutes, s.on_offset);
            EXPECT_EQ(on.times[i].localDate, s.on);
            // A day later the sun's times move by a few minutes; the clock's hour shows.
            const int step = on.times[i].localMinute - before.times[i].localMinute;
            EXPECT_NEAR(step, s.on_offset - s.before_offset, 4);
            EXPECT_NEAR(static_cast<double>(on.times[i].utcMinute - before.times[i].utcMinute),
                        1440, 4);
        }
    }
}

TEST(WorldTimes, PolarDayAndNightGiveNoTimeForWhatDoesNotHappen) {
    Settings settings;
    settings.method = Method::MuslimWorldLeague;
    // Tromsø: the sun stays up in June and down in December.
    const DayTimes midsummer = TimesAt(69.6492, 18.9553, "Europe/Oslo", {2024, 6, 21}, settings);
    EXPECT_FALSE(midsummer.times[Sunrise].found);
    EXPECT_FALSE(midsummer.times[Maghrib].found);
    EXPECT_FALSE(midsummer.times[Fajr].found);
    EXPECT_FALSE(midsummer.times[Isha].found);
    EXPECT_TRUE(midsummer.times[Dhuhr].found);
    EXPECT_TRUE(midsummer.times[Asr].found);
    EXPECT_EQ(Clock(midsummer.times[Dhuhr]).substr(0, 3), "12:");  // CEST, 19°E: 12:46

    const DayTimes midwinter = TimesAt(69.6492, 18.9553, "Europe/Oslo", {2024, 12, 21}, settings);
    EXPECT_FALSE(midwinter.times[Sunrise].found);
    EXPECT_FALSE(midwinter.times[Maghrib].found);
    EXPECT_FALSE(midwinter.times[Asr].found);  // no shadow with the sun below the horizon
    EXPECT_TRUE(midwinter.times[Dhuhr].found);
    // The sun still reaches 18° and 17° below: dawn and dusk happen, on either side of noon.
    ASSERT_TRUE(midwinter.times[Fajr].found);
    ASSERT_TRUE(midwinter.times[Isha].found);
    EXPECT_LT(midwinter.times[Fajr].utcMinute, midwinter.times[Dhuhr].utcMinute);
    EXPECT_GT(midwinter.times[Isha].utcMinute, midwinter.times[Dhuhr].utcMinute);
    EXPECT_EQ(Clock(midwinter.times[Dhuhr]).substr(0, 3), "11:");  // CET
}

TEST(WorldTimes, HighLatitudeRulesBoundTheTwilight) {
    // Stockholm in June: the sun never reaches 18° below, so Fajr and Isha come from the
    // night between sunset and the next sunrise.
    const double night = [] {
        const DayTimes today = TimesAt(59.3293, 18.0686, "Europe/Stockholm", {2024, 6, 15});
        const DayTimes tomorrow = TimesAt(59.3293, 18.0686, "Europe/Stockholm", {2024, 6, 16});
        return static_cast<double>(tomorrow.times[Sunrise].utcMinute -
                                   today.times[Maghrib].utcMinute);
    }();
    struct Rule {
        HighLatitudeRule rule;
        double share;
    };
    for (const Rule& r : {Rule{HighLatitudeRule::MiddleOfTheNight, 0.5},
                          Rule{HighLatitudeRule::SeventhOfTheNight, 1.0 / 7},
                          Rule{HighLatitudeRule::TwilightAngle, 18.0 / 60}}) {
        Settings settings;
        settings.method = Method::MuslimWorldLeague;
        settings.highLatitude = r.rule;
        const DayTimes times =
            TimesAt(59.3293, 18.0686, "Europe/Stockholm", {2024, 6, 15}, settings);
        ASSERT_TRUE(times.times[Fajr].found);
        EXPECT_NEAR(
            static_cast<double>(times.times[Sunrise].utcMinute - times.times[Fajr].utcMinute),
            r.share * night, 1.5);
        const double ishaShare = r.rule == HighLatitudeRule::TwilightAngle ? 17.0 / 60 : r.share;
        EXPECT_NEAR(
            static_cast<double>(times.times[Isha].utcMinute - times.times[Maghrib].utcMinute),
            ishaShare * night, 1.5);
    }
}

TEST(WorldTimes, AcrossTheDateLineTheDayIsThePlacesOwn) {
    // Apia keeps UTC+13 at 171.75°W: its noon on a date is the sun's noon of the UT day
    // before, and every time of the date falls on that date of its clock.
    const DayTimes apia = TimesAt(-13.8333, -171.7500, "Pacific/Apia", {2024, 7, 1});
    // The same longitude on a clock of UTC-11, one day earlier, has the same instants.
    const DayTimes niue = TimesAt(-13.8333, -171.7500, "Pacific/Niue", {2024, 6, 30});
    for (int i = 0; i < TimeCount; ++i) {
        EXPECT_EQ(apia.times[i].localDate, (vancal::GregorianDate{2024, 7, 1}));
        EXPECT_EQ(apia.times[i].utcMinute, niue.times[i].utcMinute);
        EXPECT_EQ(apia.times[i].localMinute, niue.times[i].localMinute);
    }
    EXPECT_EQ(Clock(apia.times[Dhuhr]).substr(0, 3), "12:");
}

TEST(WorldTimes, UmmAlQuraWaitsLongerForIshaInRamadan) {
    // 1 Ramadan 1445 fell on 11 March 2024 in the Umm al-Qura calendar, 1 Shawwal on 9 April.
    const struct {
        vancal::GregorianDate date;
        Method method;
        int wait;
    } days[] = {
        {{2024, 3, 10}, Method::UmmAlQura, 90}, {{2024, 3, 11}, Method::UmmAlQura, 120},
        {{2024, 4, 8}, Method::UmmAlQura, 120},  // Ramadan 1445 has 29 days
        {{2024, 4, 9}, Method::UmmAlQura, 90},  {{2024, 3, 11}, Method::Qatar, 90},
    };
    for (const auto& day : days) {
        Settings settings;
        settings.method = day.method;
        const DayTimes times = TimesAt(21.4225, 39.8262, "Asia/Riyadh", day.date, settings);
        SCOPED_TRACE(testing::Message() << day.date.month << "-" << day.date.day
                                        << " in Hijri month " << times.hijriMonth);
        EXPECT_NEAR(
            static_cast<double>(times.times[Isha].utcMinute - times.times[Maghrib].utcMinute),
            day.wait, 1.0);
    }
}

TEST(WorldTimes, AdjustmentsMoveTheirOwnTimeOnly) {
    Settings plain;
    plain.method = Method::MuslimWorldLeague;
    Settings moved = plain;
    moved.adjustMinutes[Fajr] = 2;
    moved.adjustMinutes[Isha] = -1;
    const DayTimes a = TimesAt(30.0444, 31.2357, "Africa/Cairo", {2024, 5, 5}, plain);
    const DayTimes b = TimesAt(30.0444, 31.2357, "Africa/Cairo", {2024, 5, 5}, moved);
    const int expected[TimeCount] = {2, 0, 0, 0, 0, -1};
    for (int i = 0; i < TimeCount; ++i) {
        EXPECT_EQ(b.times[i].utcMinute - a.times[i].utcMinute, expected[i]);
    }
}

// The minutes the sun takes to sink from the horizon 1° down to the one `metres` up sees, on
// the day of the year `dayOfYear`: the dip over the rate of the sun's altitude there, 0.25°
// a minute times cos(latitude) cos(declination) sin(hour angle), with the declination of
// the textbook cosine curve. Apart from the sun model and the code, good to a few seconds.
double DipMinutes(double latitude, int dayOfYear, double metres) {
    constexpr double Rad = 3.14159265358979323846 / 180;
    const double declination = -23.44 * std::cos(360.0 / 365 * (dayOfYear + 10) * Rad) * Rad;
    const double phi = latitude * Rad;
    const double horizon = -1 * Rad;
    const double cosH = (std::sin(horizon) - std::sin(phi) * std::sin(declination)) /
                        (std::cos(phi) * std::cos(declination));
    const double rate = 0.25 * std::cos(phi) * std::cos(declination) * std::sqrt(1 - cosH * cosH);
    return 0.0347 * std::sqrt(metres) / rate;
}

TEST(WorldTimes, ElevationMovesSunriseAndMaghribOnlyForTheMethodsThatCorrectForIt) {
    struct Case {
        const char* label;
        double lat, lon;
        const char* zone;
        vancal::GregorianDate date;
        int dayOfYear;
        double metres;
        Method method;
    };
    constexpr Case Cases[] = {
        {"Bandung, June",
         -6.9175,
         107.6191,
         "Asia/Jakarta",
         {2025, 6, 21},
         172,
         700,
         Method::Kemenag},
        {"Bandung, December",
         -6.9175,
         107.6191,
         "Asia/Jakarta",
         {2025, 12, 21},
         355,
         700,
         Method::Kemenag},
        {"Bandung, March",
         -6.9175,
         107.6191,
         "Asia/Jakarta",
         {2025, 3, 20},
         79,
         700,
         Method::Kemenag},
        {"Bandung, at the limit",
         -6.9175,
         107.6191,
         "Asia/Jakarta",
         {2025, 9, 22},
         265,
         9000,
         Method::Kemenag},
        {"Bandung, sea-level method",
         -6.9175,
         107.6191,
         "Asia/Jakarta",
         {2025, 6, 21},
         172,
         700,
         Method::Singapore},
        {"Makkah", 21.4225, 39.8262, "Asia/Riyadh", {2025, 6, 21}, 172, 300, Method::UmmAlQura},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.label);
        Settings settings;
        settings.method = c.method;
        const Zone zone = *Zone::Named(c.zone);
        const DayTimes sea = ComputeDayTimes({c.lat, c.lon, 0}, zone, c.date, settings);
        const DayTimes high = ComputeDayTimes({c.lat, c.lon, c.metres}, zone, c.date, settings);
        const double shift =
            LowersHorizonForElevation(c.method) ? DipMinutes(c.lat, c.dayOfYear, c.metres) : 0;
        for (int i = 0; i < TimeCount; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(sea.times[i].found && high.times[i].found);
            const auto moved =
                static_cast<double>(high.times[i].utcMinute - sea.times[i].utcMinute);
            if (i == Sunrise) {
                EXPECT_NEAR(moved, -shift, 1.0);  // each side rounds on its own
            } else if (i == Maghrib) {
                EXPECT_NEAR(moved, shift, 1.0);
            } else {
                EXPECT_EQ(moved, 0);
            }
        }
    }
}

TEST(WorldTimes, NamesReadBackAndUnknownOnesAreRefused) {
    for (int i = 0; i < MethodCount; ++i) {
        EXPECT_EQ(MethodNamed(NameOf(static_cast<Method>(i))), static_cast<Method>(i));
    }
    EXPECT_EQ(MadhabNamed("hanafi"), Madhab::Hanafi);
    EXPECT_EQ(HighLatitudeRuleNamed("twilight-angle"), HighLatitudeRule::TwilightAngle);
    EXPECT_FALSE(MethodNamed("isna"));
    EXPECT_FALSE(MadhabNamed("Hanafi"));
    EXPECT_FALSE(HighLatitudeRuleNamed(""));
    EXPECT_FALSE(Zone::Named("Mars/Olympus"));
    EXPECT_FALSE(Zone::Named("GMT+3"));
    EXPECT_FALSE(Zone::Named(""));
    EXPECT_TRUE(Zone::Named("Asia/Kolkata"));
}

}  // namespace
}  // namespace world
