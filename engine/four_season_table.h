// The names of the four seasons, in the order FourSeasonOf counts them. Internal to the
// engine; callers ask FourSeasonOf.
#pragma once

#include "engine/calendar.h"

namespace vancal {

// clang-format off
inline constexpr Name20 FourSeasonNames[4] = {
    /* winter */ u8"الشتاء",
    /* spring */ u8"الربيع",
    /* summer */ u8"الصيف",
    /* autumn */ u8"الخريف",
};
// clang-format on

}  // namespace vancal
