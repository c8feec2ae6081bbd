// Prayer times for any place.
#include "prayer/world/world_times.h"

#include <cmath>
#include <cstdlib>

#include "prayer/world/sun.h"

namespace world {
namespace {

// The sun's centre at rising and setting: refraction and its semidiameter.
constexpr double HorizonAltitude = -50.0 / 60.0;
// Day number of 1970-01-01.
constexpr vancal::DayNumber UnixEpochDay = 2440588;
// Hijri month of the longer wait for Isha.
constexpr std::int16_t Ramadan = 9;

enum class Rounding { Nearest, Up };

struct MethodRules {
    std::string_view name;
    double fajrAngle;
    double ishaAngle;         // 0 when Isha is a fixed interval after sunset
    int ishaIntervalMinutes;  // 0 when Isha is by angle
    double maghribAngle;      // 0 when Maghrib is at sunset
    std::array<std::int16_t, TimeCount> adjustMinutes;
    Rounding rounding;
};

// By TimeIndex order of the adjustments: Fajr, Sunrise, Dhuhr, Asr, Maghrib, Isha.
constexpr MethodRules Methods[MethodCount] = {
    {"muslim-world-league", 18, 17, 0, 0, {0, 0, 1, 0, 0, 0}, Rounding::Nearest},
    {"egyptian", 19.5, 17.5, 0, 0, {0, 0, 1, 0, 0, 0}, Rounding::Nearest},
    {"karachi", 18, 18, 0, 0, {0, 0, 1, 0, 0, 0}, Rounding::Nearest},
    {"umm-al-qura", 18.5, 0, 90, 0, {0, 0, 0, 0, 0, 0}, Rounding::Nearest},
    {"dubai", 18.2, 18.2, 0, 0, {0, -3, 3, 3, 3, 0}, Rounding::Nearest},
    {"moonsighting-committee", 18, 18, 0, 0, {0, 0, 5, 0, 3, 0}, Rounding::Nearest},
    {"north-america", 15, 15, 0, 0, {0, 0, 1, 0, 0, 0}, Rounding::Nearest},
    {"kuwait", 18, 17.5, 0, 0, {0, 0, 0, 0, 0, 0}, Rounding::Nearest},
    {"qatar", 18, 0, 90, 0, {0, 0, 0, 0, 0, 0}, Rounding::Nearest},
    {"singapore", 20, 18, 0, 0, {0, 0, 1, 0, 0, 0}, Rounding::Up},
    {"tehran", 17.7, 14, 0, 4.5, {0, 0, 0, 0, 0, 0}, Rounding::Nearest},
    {"turkey", 18, 17, 0, 0, {0, -7, 5, 4, 7, 0}, Rounding::Nearest},
};

constexpr std::string_view MadhabNames[] = {"shafi", "hanafi"};
constexpr std::string_view RuleNames[] = {"middle-of-the-night", "seventh-of-the-night",
                                          "twilight-angle"};

// Days since the winter solstice of the place's hemisphere, for the seasonal rules.
int DaysSinceSolstice(vancal::GregorianDate date, double latitude) {
    const int dayOfYear = vancal::ToDayNumber(date) - vancal::ToDayNumber({date.year, 1, 1}) + 1;
    const int daysInYear = vancal::FebruaryLength(date.year) == 29 ? 366 : 365;
    if (latitude >= 0) {
        const int days = dayOfYear + 10;
        return days >= daysInYear ? days - daysInYear : days;
    }
    const int days = dayOfYear - (daysInYear == 366 ? 173 : 172);
    return days < 0 ? days + daysInYear : days;
}

// The seasonal curve through four values at the solstices and between them, in minutes.
double Seasonal(int days, double a, double b, double c, double d) {
    if (days < 91) return a + (b - a) / 91.0 * days;
    if (days < 137) return b + (c - b) / 46.0 * (days - 91);
    if (days < 183) return c + (d - c) / 46.0 * (days - 137);
    if (days < 229) return d + (c - d) / 46.0 * (days - 183);
    if (days < 275) return c + (b - c) / 46.0 * (days - 229);
    return b + (a - b) / 91.0 * (days - 275);
}

// The Moonsighting Committee's least twilights, in minutes before sunrise and after sunset.
double SeasonalFajrMinutes(int days, double latitude) {
    const double l = std::fabs(latitude) / 55.0;
    return Seasonal(days, 75 + 28.65 * l, 75 + 19.44 * l, 75 + 32.74 * l, 75 + 48.10 * l);
}
double SeasonalIshaMinutes(int days, double latitude) {
    const double l = std::fabs(latitude) / 55.0;
    return Seasonal(days, 75 + 25.60 * l, 75 + 2.050 * l, 75 - 9.210 * l, 75 + 6.140 * l);
}

// The share of the night that the rule allows a twilight of `angle` degrees.
double NightShare(HighLatitudeRule rule, double angle) {
    switch (rule) {
        case HighLatitudeRule::MiddleOfTheNight:
            return 0.5;
        case HighLatitudeRule::SeventhOfTheNight:
            return 1.0 / 7.0;
        case HighLatitudeRule::TwilightAngle:
            return angle / 60.0;
    }
    return 0.5;
}

template <typename Enum, std::size_t N>
std::optional<Enum> Named(const std::string_view (&names)[N], std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view NameOf(Method method) noexcept {
    return Methods[static_cast<int>(method)].name;
}
std::string_view NameOf(Madhab madhab) noexcept {
    return MadhabNames[static_cast<int>(madhab)];
}
std::string_view NameOf(HighLatitudeRule rule) noexcept {
    return RuleNames[static_cast<int>(rule)];
}

std::optional<Method> MethodNamed(std::string_view name) noexcept {
    for (int i = 0; i < MethodCount; ++i) {
        if (Methods[i].name == name) return static_cast<Method>(i);
    }
    return std::nullopt;
}
std::optional<Madhab> MadhabNamed(std::string_view name) noexcept {
    return Named<Madhab>(MadhabNames, name);
}
std::optional<HighLatitudeRule> HighLatitudeRuleNamed(std::string_view name) noexcept {
    return Named<HighLatitudeRule>(RuleNames, name);
}

DayTimes ComputeDayTimes(const Place& place, const Zone& zone, vancal::GregorianDate date,
                         const Settings& settings) {
    const MethodRules& rules = Methods[static_cast<int>(settings.method)];
    const vancal::DayNumber localDay = vancal::ToDayNumber(date);

    // The sun's day whose noon falls on this local date: one away where the zone's clock
    // runs most of a day from the place's mean solar time, across the date line.
    const std::int64_t localNoon = (std::int64_t{localDay} - UnixEpochDay) * 86400 + 43200;
    const double lead = zone.OffsetAt(localNoon) / 3600.0 - place.longitude / 15.0;
    const vancal::DayNumber day = localDay - static_cast<vancal::DayNumber>(std::lround(lead / 24));

    const SolarDay sun(day, place.latitude, place.longitude);
    const SolarDay nextSun = sun.Next(day);
    std::array<std::optional<double>, TimeCount> hours;  // hours of UT after the day's 0h
    hours[Sunrise] = sun.TimeAtAltitude(HorizonAltitude, false);
    hours[Dhuhr] = sun.Transit();
    hours[Asr] = sun.AfternoonShadowTime(settings.madhab == Madhab::Hanafi ? 2.0 : 1.0);
    const std::optional<double> sunset = sun.TimeAtAltitude(HorizonAltitude, true);
    hours[Maghrib] = sunset;
    if (rules.maghribAngle > 0) {
        const std::optional<double> late = sun.TimeAtAltitude(-rules.maghribAngle, true);
        if (late) hours[Maghrib] = late;
    }
    hours[Fajr] = sun.TimeAtAltitude(-rules.fajrAngle, false);

    DayTimes result{};
    const vancal::HijriDateResult hijri = vancal::AdjustedHijriDate(localDay, settings.hijriAdjust);
    result.hijriMonth = hijri.found ? hijri.date.month : std::int16_t{0};
    if (rules.ishaIntervalMinutes > 0) {
        const int wait =
            rules.ishaIntervalMinutes +
            (settings.method == Method::UmmAlQura && result.hijriMonth == Ramadan ? 30 : 0);
        if (sunset) hours[Isha] = *sunset + wait / 60.0;
    } else {
        hours[Isha] = sun.TimeAtAltitude(-rules.ishaAngle, true);
    }

    // Where the twilight lasts long or all night, Fajr and Isha keep within a share of the
    // night, from sunset to the next sunrise.
    const std::optional<double> nextSunrise = nextSun.TimeAtAltitude(HorizonAltitude, false);
    if (hours[Sunrise] && sunset && nextSunrise) {
        const double night = *nextSunrise + 24.0 - *sunset;
        double fajrShare = 0;
        double ishaShare = 0;
        if (settings.method == Method::MoonsightingCommittee) {
            const int days = DaysSinceSolstice(date, place.latitude);
            const bool seventh = place.latitude >= 55;
            fajrShare = seventh ? night / 7 : SeasonalFajrMinutes(days, place.latitude) / 60.0;
            ishaShare = seventh ? night / 7 : SeasonalIshaMinutes(days, place.latitude) / 60.0;
        } else {
            fajrShare = NightShare(settings.highLatitude, rules.fajrAngle) * night;
            ishaShare = NightShare(settings.highLatitude, rules.ishaAngle) * night;
        }
        const double earliestFajr = *hours[Sunrise] - fajrShare;
        if (!hours[Fajr] || *hours[Fajr] < earliestFajr) hours[Fajr] = earliestFajr;
        if (rules.ishaIntervalMinutes == 0) {
            const double latestIsha = *sunset + ishaShare;
            if (!hours[Isha] || *hours[Isha] > latestIsha) hours[Isha] = latestIsha;
        }
    } else if (!hours[Sunrise] || !sunset) {
        // No night to share: only what the sun itself marks.
        if (!hours[Sunrise]) hours[Fajr].reset();
        if (!sunset) hours[Isha].reset();
    }

    const std::int64_t dayStart = (std::int64_t{day} - UnixEpochDay) * 86400;
    for (int i = 0; i < TimeCount; ++i) {
        if (!hours[i]) continue;
        const double seconds =
            *hours[i] * 3600.0 + 60.0 * (rules.adjustMinutes[i] + settings.adjustMinutes[i]);
        const double minutes = rules.rounding == Rounding::Up ? std::ceil(seconds / 60.0)
                                                              : std::floor(seconds / 60.0 + 0.5);
        Time& time = result.times[i];
        time.found = true;
        time.utcMinute = dayStart / 60 + static_cast<std::int64_t>(minutes);
        time.utcOffsetMinutes = zone.OffsetAt(time.utcMinute * 60) / 60;
        const std::int64_t local = time.utcMinute + time.utcOffsetMinutes;
        const std::int64_t localDays = local >= 0 ? local / 1440 : (local - 1439) / 1440;
        time.localDate =
            vancal::FromDayNumber(static_cast<vancal::DayNumber>(localDays) + UnixEpochDay);
        time.localMinute = static_cast<std::int16_t>(local - localDays * 1440);
    }
    return result;
}

}  // namespace world
