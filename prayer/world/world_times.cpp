// Prayer times for any place.
#include "prayer/world/world_times.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "prayer/world/method_table.h"
#include "prayer/world/sun.h"

namespace world {
namespace {

// How far the horizon sinks for an eye `h` metres up: DipPerRootMetre * sqrt(h) degrees, the
// almanacs' figure for the sea horizon seen from a height, refraction included.
constexpr double DipPerRootMetre = 0.0347;
// Day number of 1970-01-01.
using vancal::UnixEpochDay;
// Hijri month of the longer wait for Isha.
constexpr std::int16_t Ramadan = 9;

// The altitudes each method asks for every day, with their sines and cosines worked out once.
struct MethodAltitudes {
    Altitude fajr, isha, maghrib, horizon;
};
struct DayAltitudes {
    MethodAltitudes methods[MethodCount];
};

const DayAltitudes& Altitudes() {
    static const DayAltitudes altitudes = [] {
        DayAltitudes a{};
        for (int i = 0; i < MethodCount; ++i) {
            a.methods[i] = {
                Altitude::Of(-Methods[i].fajrAngle), Altitude::Of(-Methods[i].ishaAngle),
                Altitude::Of(-Methods[i].maghribAngle), Altitude::Of(-Methods[i].horizon)};
        }
        return a;
    }();
    return altitudes;
}

// Below this latitude the sun rises and sets every day and its rising moves by minutes a
// day, far less than the margin, so a bound on the night can stand for the night.
constexpr double MidLatitude = 60.0;
constexpr double NightMarginSeconds = 3600.0;
// From this latitude north the seasonal twilights give way to a seventh of the night.
constexpr double SeventhOfNightLatitude = 55.0;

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

// Seconds of UT after the 0h of the sun's day, by TimeIndex; nothing for a time that does
// not happen.
using DaySeconds = std::array<std::optional<double>, TimeCount>;

// An event of the sun to the whole second after the day's 0h UT, the fraction dropped, as the
// published tables count them before their rounding to the minute.
std::optional<double> Seconds(std::optional<double> hours) {
    if (!hours) return std::nullopt;
    return std::floor(*hours * 3600.0);
}

// The place's wall clock: the offset of the span last asked for, looked up again only for a
// time beyond it.
class LocalClock {
  public:
    LocalClock(const Zone& zone, std::int64_t utcSeconds)
        : zone_(zone), span_(zone.SpanAt(utcSeconds)) {}

    std::int32_t OffsetAt(std::int64_t utcSeconds) {
        if (utcSeconds < span_.from || utcSeconds >= span_.until) span_ = zone_.SpanAt(utcSeconds);
        return span_.offset;
    }

  private:
    const Zone& zone_;
    Zone::Span span_;
};

// The sun's day whose noon falls on the local date: one away where the zone's clock runs most
// of a day from the place's mean solar time, across the date line.
vancal::DayNumber SolarDayOf(vancal::DayNumber localDay, std::int32_t noonOffset,
                             double longitude) {
    const double lead = noonOffset / 3600.0 - longitude / 15.0;
    return localDay - static_cast<vancal::DayNumber>(std::lround(lead / 24));
}

// What the sun itself marks: sunrise, noon, Asr's shadow, sunset as Maghrib, and the twilights
// at the method's angles.
DaySeconds SunEvents(const SolarDay& sun, const Altitude& horizon, const MethodAltitudes& angles,
                     const MethodRules& rules, Madhab madhab) {
    DaySeconds at;
    at[Sunrise] = Seconds(sun.TimeAtAltitude(horizon, false));
    at[Dhuhr] = Seconds(sun.Transit());
    at[Asr] = Seconds(sun.AfternoonShadowTime(madhab == Madhab::Hanafi ? 2.0 : 1.0));
    at[Maghrib] = Seconds(sun.TimeAtAltitude(horizon, true));
    at[Fajr] = Seconds(sun.TimeAtAltitude(angles.fajr, false));
    if (rules.ishaWaitMinutes == 0) at[Isha] = Seconds(sun.TimeAtAltitude(angles.isha, true));
    return at;
}

// Isha a fixed wait after sunset, longer in Ramadan for the methods that say so.
std::optional<double> IshaAfterWait(std::optional<double> sunset, const MethodRules& rules,
                                    std::int16_t hijriMonth) {
    if (!sunset) return std::nullopt;
    const int wait = rules.ishaWaitMinutes + (hijriMonth == Ramadan ? rules.ramadanWaitMinutes : 0);
    return *sunset + wait * 60.0;
}

// Whether a bound from the night's length may bind, so that the next sunrise is worth working
// out: not at mid latitudes, where Fajr and Isha keep clear of the rule's bounds for any night
// of the margin's length less, nor with the seasonal times below their seventh of the night.
bool NightMayBind(const DaySeconds& at, std::optional<double> sunset, double latitude,
                  const MethodRules& rules, HighLatitudeRule rule) {
    if (std::fabs(latitude) >= MidLatitude || !at[Sunrise] || !sunset) return true;
    if (rules.nightBounds == NightBounds::Seasonal) return latitude >= SeventhOfNightLatitude;
    const double shortest = *at[Sunrise] + 86400.0 - *sunset - NightMarginSeconds;
    const bool fajrClear =
        at[Fajr] && *at[Fajr] >= *at[Sunrise] - NightShare(rule, rules.fajrAngle) * shortest;
    const bool ishaClear =
        rules.ishaWaitMinutes > 0 ||
        (at[Isha] && *at[Isha] <= *sunset + NightShare(rule, rules.ishaAngle) * shortest);
    return !(fajrClear && ishaClear);
}

// The earliest Fajr and the latest Isha of a night, in seconds after the sun's day's 0h UT.
struct TwilightBounds {
    double earliestFajr, latestIsha;
};

// The seasonal least twilights to the second, counted on the date of the sun's day.
TwilightBounds SeasonalBounds(double sunrise, double sunset, vancal::GregorianDate sunDate,
                              double latitude) {
    const int days = DaysSinceSolstice(sunDate, latitude);
    return {sunrise - std::round(SeasonalFajrMinutes(days, latitude) * 60.0),
            sunset + std::round(SeasonalIshaMinutes(days, latitude) * 60.0)};
}

// Where the twilight lasts long or all night, Fajr and Isha keep within the method's bounds of
// the night, from sunset to the next sunrise. In the polar night the sun may still reach the
// twilight's angle without rising: Fajr and Isha are then that angle's own times.
void KeepTwilightsInTheNight(DaySeconds& at, std::optional<double> sunset, const SolarDay& sun,
                             vancal::DayNumber day, vancal::GregorianDate sunDate, double latitude,
                             const MethodRules& rules, const Altitude& horizon,
                             HighLatitudeRule rule) {
    const bool seasonal = rules.nightBounds == NightBounds::Seasonal;
    const bool seventh = seasonal && latitude >= SeventhOfNightLatitude;
    const bool ishaByAngle = rules.ishaWaitMinutes == 0;
    // Without the next sunrise this one stands in: no bound it gives binds.
    const std::optional<double> nextSunrise =
        NightMayBind(at, sunset, latitude, rules, rule)
            ? Seconds(sun.Next(day).TimeAtAltitude(horizon, false))
            : at[Sunrise];
    if (!at[Sunrise] || !sunset || !nextSunrise) {
        // The seventh of the night needs a night.
        if (seventh) {
            at[Fajr].reset();
            if (ishaByAngle) at[Isha].reset();
        }
        return;
    }
    const double night = *nextSunrise + 86400.0 - *sunset;
    const TwilightBounds bounds =
        seasonal ? SeasonalBounds(*at[Sunrise], *sunset, sunDate, latitude)
                 : TwilightBounds{*at[Sunrise] - NightShare(rule, rules.fajrAngle) * night,
                                  *sunset + NightShare(rule, rules.ishaAngle) * night};
    if (seventh) {
        at[Fajr] = *at[Sunrise] - night / 7;
        if (ishaByAngle) at[Isha] = *sunset + night / 7;
    }
    if (!at[Fajr] || *at[Fajr] < bounds.earliestFajr) at[Fajr] = bounds.earliestFajr;
    if (ishaByAngle && (!at[Isha] || *at[Isha] > bounds.latestIsha)) at[Isha] = bounds.latestIsha;
}

// A Maghrib by angle stands only between sunset and Isha; elsewhere Maghrib is sunset.
void MaghribByAngle(DaySeconds& at, const SolarDay& sun, const Altitude& angle) {
    if (!at[Maghrib]) return;
    const std::optional<double> late = Seconds(sun.TimeAtAltitude(angle, true));
    if (late && *late > *at[Maghrib] && (!at[Isha] || *late < *at[Isha])) at[Maghrib] = late;
}

// The minute a method publishes for a whole second of time `index`: the nearest, half a
// minute up; the next one; or, on the safe side, the next one but for sunrise, whose own
// minute holds.
std::int64_t PublishedMinute(std::int64_t second, Rounding rounding, int index) {
    switch (rounding) {
        case Rounding::Nearest:
            return FloorDiv(second + 30, 60);
        case Rounding::Up:
            return FloorDiv(second, 60) + 1;
        case Rounding::SafeSide:
            return index == Sunrise ? FloorDiv(second, 60) : FloorDiv(second, 60) + 1;
    }
    return FloorDiv(second + 30, 60);
}

// The horizon of sunrise and Maghrib: the method's at sea level, lowered by the place's
// elevation for a method whose authority lowers it.
Altitude HorizonOf(const Place& place, const MethodRules& rules, const Altitude& seaLevel) {
    if (!rules.horizonDip || !(place.elevation > 0)) return seaLevel;
    return Altitude::Of(-rules.horizon - DipPerRootMetre * std::sqrt(place.elevation));
}

// A minute of UTC on the place's wall clock; `date` is the day `localDay` names. Written in
// place: a Time built apart and copied in is read back before its stores have landed.
void OnTheClock(Time& time, std::int64_t utcMinute, LocalClock& clock, vancal::DayNumber localDay,
                vancal::GregorianDate date) {
    time.found = true;
    time.utcMinute = utcMinute;
    time.utcOffsetMinutes = clock.OffsetAt(utcMinute * 60) / 60;
    const std::int64_t local = utcMinute + time.utcOffsetMinutes;
    const std::int64_t localDays = FloorDiv(local, 1440);
    const auto localDayNumber = static_cast<vancal::DayNumber>(localDays) + UnixEpochDay;
    time.localDate = localDayNumber == localDay ? date : vancal::FromDayNumber(localDayNumber);
    time.localMinute = static_cast<std::int16_t>(local - localDays * 1440);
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

bool LowersHorizonForElevation(Method method) noexcept {
    return Methods[static_cast<int>(method)].horizonDip;
}

DayTimes ComputeDayTimes(const Place& place, const Zone& zone, vancal::GregorianDate date,
                         const Settings& settings) {
    const int methodIndex = static_cast<int>(settings.method);
    const MethodRules& rules = Methods[methodIndex];
    const DayAltitudes& altitudes = Altitudes();
    const vancal::DayNumber localDay = vancal::ToDayNumber(date);

    const std::int64_t localNoon = (std::int64_t{localDay} - UnixEpochDay) * 86400 + 43200;
    LocalClock clock(zone, localNoon);
    const vancal::DayNumber day = SolarDayOf(localDay, clock.OffsetAt(localNoon), place.longitude);
    const SolarDay sun(day, place.latitude, place.longitude);

    DayTimes result{};
    const vancal::HijriDateResult hijri = vancal::AdjustedHijriDate(localDay, settings.hijriAdjust);
    result.hijriMonth = hijri.found ? hijri.date.month : std::int16_t{0};

    const Altitude horizon = HorizonOf(place, rules, altitudes.methods[methodIndex].horizon);
    DaySeconds at = SunEvents(sun, horizon, altitudes.methods[methodIndex], rules, settings.madhab);
    const std::optional<double> sunset = at[Maghrib];
    if (rules.ishaWaitMinutes > 0) at[Isha] = IshaAfterWait(sunset, rules, result.hijriMonth);
    KeepTwilightsInTheNight(at, sunset, sun, day,
                            day == localDay ? date : vancal::FromDayNumber(day), place.latitude,
                            rules, horizon, settings.highLatitude);
    if (rules.maghribAngle > 0) MaghribByAngle(at, sun, altitudes.methods[methodIndex].maghrib);

    const std::int64_t dayStart = (std::int64_t{day} - UnixEpochDay) * 86400;
    for (int i = 0; i < TimeCount; ++i) {
        if (!at[i]) continue;
        // Whole seconds with the minutes added, then the method's minute.
        const auto second = static_cast<std::int64_t>(
            std::floor(*at[i] + 60.0 * (rules.adjustMinutes[i] + settings.adjustMinutes[i])));
        OnTheClock(result.times[i], dayStart / 60 + PublishedMinute(second, rules.rounding, i),
                   clock, localDay, date);
    }
    return result;
}

}  // namespace world
