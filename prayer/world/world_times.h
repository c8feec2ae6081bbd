// Prayer times for any place: the standard calculation methods, the madhab of Asr, the rules
// for high latitudes, and the place's own clock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/calendar.h"
#include "prayer/world/zone.h"

namespace world {

enum class Method {
    MuslimWorldLeague,
    Egyptian,
    Karachi,
    UmmAlQura,
    Dubai,
    MoonsightingCommittee,
    NorthAmerica,
    Kuwait,
    Qatar,
    Singapore,
    Tehran,
    Turkey,
    Jakim,
    Kemenag,
};

// How many methods there are, counted by a switch that names each one: a method added above
// and not to the switch stops the build (-Wswitch, an error here), and the method table is
// checked against this count when it compiles, so no method goes without its row.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
consteval int CountMethods() {
    int count = 0;
    for (;; ++count) {
        switch (static_cast<Method>(count)) {
            case Method::MuslimWorldLeague:
            case Method::Egyptian:
            case Method::Karachi:
            case Method::UmmAlQura:
            case Method::Dubai:
            case Method::MoonsightingCommittee:
            case Method::NorthAmerica:
            case Method::Kuwait:
            case Method::Qatar:
            case Method::Singapore:
            case Method::Tehran:
            case Method::Turkey:
            case Method::Jakim:
            case Method::Kemenag:
                continue;
        }
        return count;
    }
}
#pragma GCC diagnostic pop
inline constexpr int MethodCount = CountMethods();

enum class Madhab { Shafi, Hanafi };
enum class HighLatitudeRule { MiddleOfTheNight, SeventhOfTheNight, TwilightAngle };

// The names of the command line and of stored settings ("umm-al-qura", "hanafi",
// "seventh-of-the-night"), and back; nothing for a name that is none of them.
std::string_view NameOf(Method method) noexcept;
std::string_view NameOf(Madhab madhab) noexcept;
std::string_view NameOf(HighLatitudeRule rule) noexcept;
std::optional<Method> MethodNamed(std::string_view name) noexcept;
std::optional<Madhab> MadhabNamed(std::string_view name) noexcept;
std::optional<HighLatitudeRule> HighLatitudeRuleNamed(std::string_view name) noexcept;

// Whether the method's authority lowers the horizon of sunrise and Maghrib for the place's
// elevation, so that Place::elevation moves its times.
bool LowersHorizonForElevation(Method method) noexcept;

// The six times of the day, in this order everywhere.
enum TimeIndex { Fajr, Sunrise, Dhuhr, Asr, Maghrib, Isha, TimeCount };

struct Settings {
    Method method = Method::UmmAlQura;
    Madhab madhab = Madhab::Shafi;
    HighLatitudeRule highLatitude = HighLatitudeRule::MiddleOfTheNight;
    // Minutes added to each time after the method's own, by TimeIndex.
    std::array<std::int16_t, TimeCount> adjustMinutes{};
    // The moon-sighting adjustment of the Hijri date (-2 to 2), for Ramadan's Isha.
    std::int16_t hijriAdjust = 0;
};

struct Place {
    double latitude;   // degrees, north positive, -90 to 90
    double longitude;  // degrees, east positive, -180 to 180
    // Metres above the sea, 0 to MaxElevation; read only by the methods whose authorities
    // lower the horizon for it.
    double elevation = 0;
};

inline constexpr double MaxElevation = 9000;

// One time of the day. Not found when what it marks does not happen that day (no sunrise
// in the polar night) and no rule of the method stands in for it.
struct Time {
    bool found = false;
    std::int64_t utcMinute = 0;         // minutes since 1970-01-01 00:00 UTC, rounded as published
    vancal::GregorianDate localDate{};  // the place's wall clock at that minute
    std::int16_t localMinute = 0;       // minutes after the local midnight, 0 to 1439
    std::int32_t utcOffsetMinutes = 0;  // the wall clock's lead over UTC then
};

struct DayTimes {
    std::array<Time, TimeCount> times;
    std::int16_t hijriMonth;  // the month the Ramadan rule read; 0 without a Hijri date
};

// The times of `date`, a day of the place's own calendar, on the place's wall clock.
DayTimes ComputeDayTimes(const Place& place, const Zone& zone, vancal::GregorianDate date,
                         const Settings& settings);

}  // namespace world
