// The five cities' names in the user's language, for the words of the companion and the
// command line's help; the card and the data the programs write keep the city table's own.
#pragma once

#include <string_view>

#include "prayer/prayer_times.h"
#include "texts/translation.h"

namespace vancal {

inline constexpr std::string_view CityNames[CityCount] = {
    TrLater("Makkah"), TrLater("Jeddah"), TrLater("Riyadh"), TrLater("Buraydah"), TrLater("Dammam"),
};

}  // namespace vancal
