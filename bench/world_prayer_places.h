// The places and days that world-prayer-bench and its comparison with adhan both run over.
#pragma once

#include <cstdint>
#include <vector>

namespace bench_places {

struct BenchPlace {
    double latitude, longitude;
    const char* zone;
};

inline constexpr BenchPlace Places[] = {
    {21.4225, 39.8262, "Asia/Riyadh"},       {30.0444, 31.2357, "Africa/Cairo"},
    {41.0082, 28.9784, "Europe/Istanbul"},   {51.5074, -0.1278, "Europe/London"},
    {40.7128, -74.0060, "America/New_York"}, {-6.2088, 106.8456, "Asia/Jakarta"},
    {24.8607, 67.0011, "Asia/Karachi"},      {1.3521, 103.8198, "Asia/Singapore"},
};
// Days from 2024-01-01 on, one year.
inline constexpr int Days = 366;

// The shuffled set: place-days drawn at random, each one of the places on a day of the fifty
// years from 1990-01-01, so that one place-day's sun is of no use to the next. The draws are
// xorshift32 from a fixed seed, which adhan_compare.sh repeats in JavaScript to time adhan
// on the same place-days.
inline constexpr int ShuffledCount = 100000;
inline constexpr std::uint32_t ShuffledSeed = 1;
inline constexpr int ShuffledSpanDays = 18262;  // 1990-01-01 to 2039-12-31

struct PlaceDay {
    int place;  // index into Places
    int day;    // days after 1990-01-01, [0, ShuffledSpanDays)
};

inline std::vector<PlaceDay> ShuffledPlaceDays() {
    std::uint32_t state = ShuffledSeed;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    std::vector<PlaceDay> placeDays(ShuffledCount);
    for (PlaceDay& placeDay : placeDays) {
        placeDay.place = static_cast<int>(next() % std::size(Places));
        placeDay.day = static_cast<int>(next() % ShuffledSpanDays);
    }
    return placeDays;
}

}  // namespace bench_places
