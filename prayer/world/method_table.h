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

// How a method's seconds become its published minute: the nearest; the next; or on the safe
// side of each time, the next minute for the times that open a prayer and the minute before
// for sunrise, which closes Fajr.
enum class Rounding { Nearest, Up, SafeSide };

// The sun's centre at rising and setting, degrees below the horizon: refraction (34') and the
// sun's semidiameter (16').
inline constexpr double SeaHorizon = 50.0 / 60.0;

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
    // Degrees below the horizon of the sun's centre at sunrise and Maghrib, at sea level.
    double horizon;
    // Whether the place's elevation lowers that horizon further, as the authority's own
    // tables do; the other times keep their angles everywhere.
    bool horizonDip;
};

// clang-format off
inline constexpr MethodRules Methods[] = {
    // method                        name                      fajr  isha  wait ramadan maghrib adjust                night bounds               rounding            horizon     dip
    {Method::MuslimWorldLeague,     "muslim-world-league",     18,   17,   0,   0,      0,      {0, 0, 1, 0, 0, 0},   NightBounds::ShareOfNight, Rounding::Nearest,  SeaHorizon, false},
    {Method::Egyptian,              "egyptian",                19.5, 17.5, 0,   0,      0,      {0, 0, 1, 0, 0, 0},   NightBounds::ShareOfNight, Rounding::Nearest,  SeaHorizon, false},
    {Method::Karachi,               "karachi",                 18,   18,   0,   0,      0,      {0, 0, 1, 0, 0, 0},   NightBounds::ShareOfNight, Rounding::Nearest,  SeaHorizon, false},
    {Method::UmmAlQura,             "umm-al-qura",             18.5, 0,    90,  30,     0,      {0, 0, 0, 0, 0, 0},   NightBounds::ShareOfNight, Rounding::Nearest,  SeaHorizon, false},
    {Method::Dubai,                 "dubai",                   18.2, 18.2, 0,   0,      0,      {0, -3, 3, 3, 3, 0},  NightBounds::ShareOfNight, Rounding::Nearest,  SeaHorizon, false},
    {Method::MoonsightingCommittee, "moonsighting-committee",  18,   18,   0,   0,      0,      {0, 0, 5, 0, 3, 0},   NightBounds::Seasonal,     Rounding::Nearest,  SeaHorizon, false},
    {Method::NorthAmerica,          "north-america",           15,   15,   0,   0,      0,      {0, 0, 1, 0, 0, 0},   NightBounds::ShareOfNight, Rounding::Nearest,  SeaHorizon, false},
    {Method::Kuwait,                "kuwait",                  18,   17.5, 0,   0,      0,      {0, 0, 0, 0, 0, 0},   NightBounds::ShareOfNight, Rounding::Nearest,  SeaHorizon, false},
    {Method::Qatar,                 "qatar",                   18,   0,    90,  0,      0,      {0, 0, 0, 0, 0, 0},   NightBounds::ShareOfNight, Rounding::Nearest,  SeaHorizon, false},
    {Method::Singapore,             "singapore",               20,   18,   0,   0,      0,      {0, 0, 1, 0, 0, 0},   NightBounds::ShareOfNight, Rounding::Up,       SeaHorizon, false},
    {Method::Tehran,                "tehran",                  17.7, 14,   0,   0,      4.5,    {0, 0, 0, 0, 0, 0},   NightBounds::ShareOfNight, Rounding::Nearest,  SeaHorizon, false},
    {Method::Turkey,                "turkey",                  18,   17,   0,   0,      0,      {0, -7, 5, 4, 7, 0},  NightBounds::ShareOfNight, Rounding::Nearest,  SeaHorizon, false},
    // Malaysia's JAKIM: Subuh at 18° since the national fatwa council's 116th meeting
    // (20-21 November 2019, eight minutes after the 20° before it), Isyak at 18°, Zohor once
    // the sun's disc has passed the meridian (1 min 4 s, a minute here), each time rounded to
    // its safe side. Its e-Solat tables show Subuh a minute past the angle's, kept here as a
    // safety minute; its rules as found name no other, and the tables are a zone's, from its
    // reference points, a minute or two from a city's own.
    {Method::Jakim,                 "jakim",                   18,   18,   0,   0,      0,      {1, 0, 1, 0, 0, 0},   NightBounds::ShareOfNight, Rounding::SafeSide, SeaHorizon, false},
    // Indonesia's Kemenag: Subuh at 20°, Isya at 18°, sunrise and Maghrib with the sun's
    // centre 1° down, two minutes of ihtiyat added to each time and taken from sunrise, a
    // third to Dhuhr for the disc to pass the meridian, each time rounded to its safe side,
    // and the place's elevation lowering the horizon further, as the ministry's provincial
    // tables correct them.
    {Method::Kemenag,               "kemenag",                 20,   18,   0,   0,      0,      {2, -2, 3, 2, 2, 2},  NightBounds::ShareOfNight, Rounding::SafeSide, 1,          true},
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
