// The five cities of the saver.
#include "prayer/prayer_times.h"

namespace vancal {

// clang-format off
constexpr City CityTable[CityCount] = {
    //          name                latitude  longitude  Fajr sunrise Dhuhr Asr Maghrib
    /* 0 */ {u8"مـــكـــة",      21.26f,   39.5f,     -5,  -4,     -1,   1,  4},
    /* 1 */ {u8"جــــــدة",      21.483f,  39.2f,     -7,  -5,     -2,   1,  2},
    /* 2 */ {u8"الرياض",         24.633f,  46.717f,   -4,  -4,      1,   1,  5},
    /* 3 */ {u8"بــريـدة",       26.333f,  43.983f,   -4,  -4,      0,   1,  5},
    /* 4 */ {u8"الـدمـام",       26.433f,  50.117f,   -4,  -3,      0,   1,  5},
};
// clang-format on

}  // namespace vancal
