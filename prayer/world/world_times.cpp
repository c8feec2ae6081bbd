// Prayer times for any place.
#include "prayer/world/world_times.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "prayer/world/sun.h"

namespace world {
namespace {

// The sun's centre at rising and setting: refraction and its semidiameter.
constexpr double HorizonAltitude = -50.0 / 60.0;
// Day number of 1970-01-01.
using vancal::UnixEpochDay;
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

// The altitudes each method asks for every day, with their sines and cosines worked out once.
struct MethodAltitudes {
    Altitude horizon;
    Altitude fajr[MethodCount], isha[MethodCount], maghrib[MethodCount];
};

const MethodAltitudes& Altitudes() {
    static const MethodAltitudes altitudes = [] {
        MethodAltitudes a{};
        a.horizon = Altitude::Of(HorizonAltitude);
        for (int i = 0; i < MethodCount; ++i) {
            a.fajr[i] = Altitude::Of(-Methods[i].fajrAngle);
            a.isha[i] = Altitude::Of(-Methods[i].ishaAngle);
            a.maghrib[i] = Altitude::Of(-Methods[i].maghribAngle);
        }
        return a;
    }();
    return altitudes;
}

// Below this latitude the sun rises and sets every day and its rising moves by minutes a
// day, far less than the margin, so a bound on the night can stand for the night.
constexpr double MidLatitude = 60.0;
constexpr double NightMarginSeconds = 3600.0;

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

// The integer part of a / b rounded down, b above 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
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
    const int methodIndex = static_cast<int>(settings.method);
    const MethodRules& rules = Methods[methodIndex];
    const MethodAltitudes& altitudes = Altitudes();
    const vancal::DayNumber localDay = vancal::ToDayNumber(date);

    // The sun's day whose noon falls on this local date: one away where the zone's clock
    // runs most of a day from the place's mean solar time, across the date line.
    const std::int64_t localNoon = (std::int64_t{localDay} - UnixEpochDay) * 86400 + 43200;
    // The clock's offset, looked up again only for a time beyond the span it holds for.
    Zone::Span span = zone.SpanAt(localNoon);
    const auto offsetAt = [&](std::int64_t utcSeconds) {
        if (utcSeconds < span.from || utcSeconds >= span.until) span = zone.SpanAt(utcSeconds);
        return span.offset;
    };
    const double lead = span.offset / 3600.0 - place.longitude / 15.0;
    const vancal::DayNumber day = localDay - static_cast<vancal::DayNumber>(std::lround(lead / 24));

    const SolarDay sun(day, place.latitude, place.longitude);
    // Each event of the sun to the whole second after the day's 0h UT, the fraction dropped,
    // as the published tables count them before their rounding to the minute.
    const auto seconds = [](std::optional<double> hours) -> std::optional<double> {
        if (!hours) return std::nullopt;
        return std::floor(*hours * 3600.0);
    };
    std::array<std::optional<double>, TimeCount> at;  // seconds of UT after the day's 0h
    at[Sunrise] = seconds(sun.TimeAtAltitude(altitudes.horizon, false));
    at[Dhuhr] = seconds(sun.Transit());
    at[Asr] = seconds(sun.AfternoonShadowTime(settings.madhab == Madhab::Hanafi ? 2.0 : 1.0));
    const std::optional<double> sunset = seconds(sun.TimeAtAltitude(altitudes.horizon, true));
    at[Maghrib] = sunset;
    at[Fajr] = seconds(sun.TimeAtAltitude(altitudes.fajr[methodIndex], false));

    DayTimes result{};
    const vancal::HijriDateResult hijri = vancal::AdjustedHijriDate(localDay, settings.hijriAdjust);
    result.hijriMonth = hijri.found ? hijri.date.month : std::int16_t{0};
    if (rules.ishaIntervalMinutes > 0) {
        const int wait =
            rules.ishaIntervalMinutes +
            (settings.method == Method::UmmAlQura && result.hijriMonth == Ramadan ? 30 : 0);
        if (sunset) at[Isha] = *sunset + wait * 60.0;
    } else {
        at[Isha] = seconds(sun.TimeAtAltitude(altitudes.isha[methodIndex], true));
    }

    // Where the twilight lasts long or all night, Fajr and Isha keep within a share of the
    // night, from sunset to the next sunrise. In the polar night the sun may still reach the
    // twilight's angle without rising: Fajr and Isha are then that angle's own times.
    const bool moonsighting = settings.method == Method::MoonsightingCommittee;
    // The next sunrise, for the night's length, is worked out only where a rule may use it:
    // at mid latitudes, where Fajr and Isha keep clear of the rule's bounds for any night
    // of the margin's length less, or with the committee's seasonal times below 55°, it is not.
    bool needNight = true;
    if (std::fabs(place.latitude) < MidLatitude && at[Sunrise] && sunset) {
        if (moonsighting) {
            needNight = place.latitude >= 55;
        } else {
            const double shortest = *at[Sunrise] + 86400.0 - *sunset - NightMarginSeconds;
            const bool fajrClear =
                at[Fajr] &&
                *at[Fajr] >=
                    *at[Sunrise] - NightShare(settings.highLatitude, rules.fajrAngle) * shortest;
            const bool ishaClear =
                rules.ishaIntervalMinutes > 0 ||
                (at[Isha] &&
                 *at[Isha] <=
                     *sunset + NightShare(settings.highLatitude, rules.ishaAngle) * shortest);
            needNight = !(fajrClear && ishaClear);
        }
    }
    std::optional<double> nextSunrise;
    if (needNight) {
        nextSunrise = seconds(sun.Next(day).TimeAtAltitude(altitudes.horizon, false));
    } else {
        nextSunrise = *at[Sunrise];  // a stand-in: no bound it gives binds
    }
    if (at[Sunrise] && sunset && nextSunrise) {
        const double night = *nextSunrise + 86400.0 - *sunset;
        std::optional<double> earliestFajr;
        std::optional<double> latestIsha;
        if (moonsighting) {
            // The committee's seasonal least twilights, to the second; from 55°N on, a
            // seventh of the night stands for the angle's time.
            // Counted on the date of the sun's day, which is the local one but across the
            // date line.
            const int days = DaysSinceSolstice(day == localDay ? date : vancal::FromDayNumber(day),
                                               place.latitude);
            earliestFajr =
                *at[Sunrise] - std::round(SeasonalFajrMinutes(days, place.latitude) * 60.0);
            latestIsha = *sunset + std::round(SeasonalIshaMinutes(days, place.latitude) * 60.0);
            if (place.latitude >= 55) {
                at[Fajr] = *at[Sunrise] - night / 7;
                if (rules.ishaIntervalMinutes == 0) at[Isha] = *sunset + night / 7;
            }
        } else {
            earliestFajr =
                *at[Sunrise] - NightShare(settings.highLatitude, rules.fajrAngle) * night;
            latestIsha = *sunset + NightShare(settings.highLatitude, rules.ishaAngle) * night;
        }
        if (!at[Fajr] || *at[Fajr] < *earliestFajr) at[Fajr] = earliestFajr;
        if (rules.ishaIntervalMinutes == 0 && (!at[Isha] || *at[Isha] > *latestIsha)) {
            at[Isha] = latestIsha;
        }
    } else if (moonsighting && place.latitude >= 55) {
        // Its seventh of the night needs a night.
        at[Fajr].reset();
        if (rules.ishaIntervalMinutes == 0) at[Isha].reset();
    }
    // A Maghrib by angle stands only between sunset and Isha; elsewhere Maghrib is sunset.
    if (rules.maghribAngle > 0 && sunset) {
        const std::optional<double> late =
            seconds(sun.TimeAtAltitude(altitudes.maghrib[methodIndex], true));
        if (late && *late > *sunset && (!at[Isha] || *late < *at[Isha])) at[Maghrib] = late;
    }

    const std::int64_t dayStart = (std::int64_t{day} - UnixEpochDay) * 86400;
    for (int i = 0; i < TimeCount; ++i) {
        if (!at[i]) continue;
        // Whole seconds, then the minute: the nearest, half a minute up; or the next one.
        const auto second = static_cast<std::int64_t>(
            std::floor(*at[i] + 60.0 * (rules.adjustMinutes[i] + settings.adjustMinutes[i])));
        const std::int64_t minute =
            rules.rounding == Rounding::Up ? FloorDiv(second, 60) + 1 : FloorDiv(second + 30, 60);
        Time& time = result.times[i];
        time.found = true;
        time.utcMinute = dayStart / 60 + minute;
        time.utcOffsetMinutes = offsetAt(time.utcMinute * 60) / 60;
        const std::int64_t local = time.utcMinute + time.utcOffsetMinutes;
        const std::int64_t localDays = FloorDiv(local, 1440);
        const auto localDayNumber = static_cast<vancal::DayNumber>(localDays) + UnixEpochDay;
        time.localDate = localDayNumber == localDay ? date : vancal::FromDayNumber(localDayNumber);
        time.localMinute = static_cast<std::int16_t>(local - localDays * 1440);
    }
    return result;
}

}  // namespace world
