// The calculation method usual in a country, for a site found without the user choosing one.
#pragma once

#include <string_view>

#include "prayer/world/world_times.h"

namespace vancal {

// The method of the country whose ISO 3166 code is `countryCode`; muslim-world-league, the
// most widely followed, for a country the table does not name.
world::Method UsualMethodIn(std::string_view countryCode) noexcept;

}  // namespace vancal
