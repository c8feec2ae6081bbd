// The calculation methods' figures and rules, one row a method, in the order of world::Method.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "prayer/world/world_times.h"

namespace world {

// Where a method keeps Fajr and Isha within the night at high latitudes.
enum class NightBounds {
    // A share of the night, by the place's own high-latitude rule.
    ShareOfNight,
    // The least twilights of the season, by the day's distance from the winter solstice and
    // the latitude; from 55°N on, a seventh of the night stands for the angle's time.
    Seasonal,
};

// How a method's seconds become its published minute.
enum class Rounding { Nearest, Up };

struct MethodRules {
    Method method;           // the row's own method, checked against its place below
    std::string_view name;   // on the command line and in stored settings
    double fajrAngle;        // degrees below the horizon
    double ishaAngle;        // 0 when Isha is a fixed wait after sunset
    int ishaWaitMinutes;     // 0 when Isha is by angle
    int ramadanWaitMinutes;  // added to that wait in Ramadan
    double maghribAngle;     // 0 when Maghrib is at sunset
    // Added to the times by TimeIndex: Fajr, Sunrise, Dhuhr, Asr, Maghrib, Isha.
    std::array<std::int16_t, TimeCount> adjustMinutes;
    NightBounds nightBounds;
    Rounding rounding;
};

// clang-format off
inline constexpr MethodRules Methods[] = {
    // method                        name                      fajr  isha  wait ramadan maghrib adjust               night bounds               rounding
    {Method::MuslimWorldLeague,     "muslim-world-league",     18,   17,   0,   0,      0,      {0, 0, 1, 0, 0, 0},  NightBounds::ShareOfNight, Rounding::Nearest},
    {Method::Egyptian,              "egyptian",                19.5, 17.5, 0,   0,      0,      {0, 0, 1, 0, 0, 0},  NightBounds::ShareOfNight, Rounding::Nearest},
    {Method::Karachi,               "karachi",                 18,   18,   0,   0,      0,      {0, 0, 1, 0, 0, 0},  NightBounds::ShareOfNight, Rounding::Nearest},
    {Method::UmmAlQura,             "umm-al-qura",             18.5, 0,    90,  30,     0,      {0, 0, 0, 0, 0, 0},  NightBounds::ShareOfNight, Rounding::Nearest},
    {Method::Dubai,                 "dubai",                   18.2, 18.2, 0,   0,      0,      {0, -3, 3, 3, 3, 0}, NightBounds::ShareOfNight, Rounding::Nearest},
    {Method::MoonsightingCommittee, "moonsighting-committee",  18,   18,   0,   0,      0,      {0, 0, 5, 0, 3, 0},  NightBounds::Seasonal,     Rounding::Nearest},
    {Method::NorthAmerica,          "north-america",           15,   15,   0,   0,      0,      {0, 0, 1, 0, 0, 0},  NightBounds::ShareOfNight, Rounding::Nearest},
    {Method::Kuwait,                "kuwait",                  18,   17.5, 0,   0,      0,      {0, 0, 0, 0, 0, 0},  NightBounds::ShareOfNight, Rounding::Nearest},
    {Method::Qatar,                 "qatar",                   18,   0,    90,  0,      0,      {0, 0, 0, 0, 0, 0},  NightBounds::ShareOfNight, Rounding::Nearest},
    {Method::Singapore,             "singapore",               20,   18,   0,   0,      0,      {0, 0, 1, 0, 0, 0},  NightBounds::ShareOfNight, Rounding::Up},
    {Method::Tehran,                "tehran",                  17.7, 14,   0,   0,      4.5,    {0, 0, 0, 0, 0, 0},  NightBounds::ShareOfNight, Rounding::Nearest},
    {Method::Turkey,                "turkey",                  18,   17,   0,   0,      0,      {0, -7, 5, 4, 7, 0}, NightBounds::ShareOfNight, Rounding::Nearest},
};
// clang-format on

static_assert(std::size(Methods) == MethodCount, "each method has one row");

// Row i is method i, so a row is found by its method alone; each Isha is by angle or by a wait,
// never both, and only a wait grows in Ramadan; the names are set and differ.
consteval bool MethodRowsAreSound() {
    for (std::size_t i = 0; i < std::size(Methods); ++i) {
        const MethodRules& row = Methods[i];
        if (static_cast<std::size_t>(row.method) != i || row.name.empty()) return false;
        if ((row.ishaAngle > 0) == (row.ishaWaitMinutes > 0)) return false;
        if (row.ramadanWaitMinutes != 0 && row.ishaWaitMinutes == 0) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (Methods[j].name == row.name) return false;
        }
    }
    return true;
}
static_assert(MethodRowsAreSound());

}  // namespace world
