// The zodiac's day table: for each run of days within one month, the days of its sign
// before the run. Internal to the engine; callers ask FindZodiacSign.
#pragma once

#include <cstdint>

#include "engine/calendar.h"

namespace vancal {

// Days of one month under one sign. The sign's name is the row's entry in a name set
// (CalendarNameSet::ZodiacNames), since the two programs write it differently.
struct ZodiacEntry {
    std::int8_t month;
    std::int8_t firstDay;
    std::int8_t lastDay;  // inclusive
    std::int8_t signDaysBefore;
};

// Two rows per sign, one for each Gregorian month it touches.
// clang-format off
inline constexpr ZodiacEntry ZodiacTable[ZodiacRowCount] = {
    /* 0 Aquarius */    {1, 21, 31, 0},
    /* 1 */             {2, 1, 19, 11},
    /* 2 Pisces */      {2, 20, 28, 0},
    /* 3 */             {3, 1, 20, 9},
    /* 4 Aries */       {3, 21, 31, 0},
    /* 5 */             {4, 1, 20, 11},
    /* 6 Taurus */      {4, 21, 30, 0},
    /* 7 */             {5, 1, 21, 10},
    /* 8 Gemini */      {5, 22, 31, 0},
    /* 9 */             {6, 1, 21, 10},
    /* 10 Cancer */     {6, 22, 30, 0},
    /* 11 */            {7, 1, 22, 9},
    /* 12 Leo */        {7, 23, 31, 0},
    /* 13 */            {8, 1, 22, 9},
    /* 14 Virgo */      {8, 23, 31, 0},
    /* 15 */            {9, 1, 22, 9},
    /* 16 Libra */      {9, 23, 30, 0},
    /* 17 */            {10, 1, 22, 8},
    /* 18 Scorpio */    {10, 23, 31, 0},
    /* 19 */            {11, 1, 21, 9},
    /* 20 Sagittarius */{11, 22, 30, 0},
    /* 21 */            {12, 1, 21, 9},
    /* 22 Capricorn */  {12, 22, 31, 0},
    /* 23 */            {1, 1, 20, 10},
};
// clang-format on

// The leap-year days of Pisces, written plainly in both programs.
inline constexpr Name20 LeapPiscesName{u8"الحوت"};

}  // namespace vancal
