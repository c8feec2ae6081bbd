// The places and days that world-prayer-bench and its comparison with adhan both run over.
#pragma once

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

}  // namespace bench_places
