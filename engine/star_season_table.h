// The star-season table: for each run of days within one month, its star and local season
// and the days of each before the run. Internal to the engine; callers ask FindStarSeason.
#pragma once

#include <cstdint>

#include "engine/calendar.h"

namespace vancal {

// Days of one month under one star and one local season.
struct StarSeasonEntry {
    std::int8_t month;
    std::int8_t firstDay;
    std::int8_t lastDay;  // inclusive
    Name20 starName;
    Name20 localSeasonName;
    std::int8_t seasonDaysBefore;  // days of the local season before firstDay
    std::int8_t starDaysBefore;    // days of the star before firstDay
};

inline constexpr int StarSeasonRowCount = 40;

// Every day of a common year in exactly one row; the row for 1 January stands last.
// clang-format off
inline constexpr StarSeasonEntry StarSeasonTable[StarSeasonRowCount] = {
    /* 0 */ {1, 2, 14, u8"الشولة", u8"المربعانية", 26, 0},
    /* 1 */ {1, 15, 27, u8"النعائم", u8"الشبط", 0, 0},
    /* 2 */ {1, 28, 31, u8"البلدة", u8"الشبط", 13, 0},
    /* 3 */ {2, 1, 9, u8"البلدة", u8"الشبط", 17, 4},
    /* 4 */ {2, 10, 22, u8"سعد الذابح", u8"العقارب", 0, 0},
    /* 5 */ {2, 23, 28, u8"سعد بلع", u8"العقارب", 13, 0},
    /* 6 */ {3, 1, 7, u8"سعد بلع", u8"العقارب", 19, 6},
    /* 7 */ {3, 8, 20, u8"سعد السعود", u8"العقارب", 26, 0},
    /* 8 */ {3, 21, 31, u8"سعد الأخبية", u8"الحميمين", 0, 0},
    /* 9 */ {4, 1, 2, u8"سعد الأخبية", u8"الحميمين", 11, 11},
    /* 10 */ {4, 3, 15, u8"المقدم", u8"الحميمين", 13, 0},
    /* 11 */ {4, 16, 28, u8"المؤخر", u8"الذراعين", 0, 0},
    /* 12 */ {4, 29, 30, u8"الرشاء", u8"الذراعين", 13, 0},
    /* 13 */ {5, 1, 11, u8"الرشاء", u8"الذراعين", 15, 2},
    /* 14 */ {5, 12, 24, u8"الشرطين", u8"الثريا", 0, 0},
    /* 15 */ {5, 25, 31, u8"البطين", u8"الثريا", 13, 0},
    /* 16 */ {6, 1, 6, u8"البطين", u8"الثريا", 20, 7},
    /* 17 */ {6, 7, 19, u8"الثريا", u8"الثريا", 26, 0},
    /* 18 */ {6, 20, 30, u8"الدبران", u8"التويبع", 0, 0},
    /* 19 */ {7, 1, 2, u8"الدبران", u8"التويبع", 11, 11},
    /* 20 */ {7, 3, 15, u8"الهقعة", u8"الجوزاء", 0, 0},
    /* 21 */ {7, 16, 28, u8"الهنعة", u8"الجوزاء", 13, 0},
    /* 22 */ {7, 29, 31, u8"الذراع", u8"المرزم", 0, 0},
    /* 23 */ {8, 1, 10, u8"الذراع", u8"المرزم", 3, 3},
    /* 24 */ {8, 11, 23, u8"النثرة", u8"الكليبين", 0, 0},
    /* 25 */ {8, 24, 31, u8"الطرفة", u8"سهيل", 0, 0},
    /* 26 */ {9, 1, 5, u8"الطرفة", u8"سهيل", 8, 8},
    /* 27 */ {9, 6, 19, u8"الجبهة", u8"سهيل", 13, 0},
    /* 28 */ {9, 20, 30, u8"الزبرة", u8"سهيل", 27, 0},
    /* 29 */ {10, 1, 2, u8"الزبرة", u8"سهيل", 38, 11},
    /* 30 */ {10, 3, 15, u8"الصرفة", u8"سهيل", 40, 0},
    /* 31 */ {10, 16, 28, u8"العواء", u8"الوسم", 0, 0},
    /* 32 */ {10, 29, 31, u8"السماك", u8"الوسم", 13, 0},
    /* 33 */ {11, 1, 10, u8"السماك", u8"الوسم", 16, 3},
    /* 34 */ {11, 11, 23, u8"الغفر", u8"الوسم", 26, 0},
    /* 35 */ {11, 24, 30, u8"الزبانا", u8"الوسم", 39, 0},
    /* 36 */ {12, 1, 6, u8"الزبانا", u8"الوسم", 46, 7},
    /* 37 */ {12, 7, 19, u8"الإكليلٍ", u8"المربعانية", 0, 0},
    /* 38 */ {12, 20, 31, u8"القلب", u8"المربعانية", 13, 0},
    /* 39 */ {1, 1, 1, u8"القلب", u8"المربعانية", 25, 12},
};

// Used instead of the rows for 1 to 20 March in a leap year: 29 February shifts the March
// counts by one.
inline constexpr StarSeasonEntry LeapMarchStarRows[2] = {
    /* L0 */ {3, 1, 6, u8"سعد بلع", u8"العقارب", 20, 7},
    /* L1 */ {3, 7, 20, u8"سعد السعود", u8"العقارب", 26, 0},
};
// clang-format on

}  // namespace vancal
