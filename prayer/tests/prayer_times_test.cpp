// The city table and the prayer-time computation.
#include "prayer/prayer_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "prayer/prayer_steps.h"
#include "prayer/time_texts.h"
#include "test_support/allocation_counter.h"

namespace vancal {
namespace {

// The whole field of a name, its zero padding included.
template <std::size_t N>
std::string Field(const platform::Cp1256Text<N>& text) {
    return std::string(text.bytes, N);
}

TEST(CityTable, HoldsTheFiveCitiesInTheirFixedOrder) {
    struct Row {
        platform::Cp1256Text<15> name;
        double latitude, longitude;  // the single-precision values as stored
        int corrections[5];
    };
    constexpr Row rows[CityCount] = {
        /* 0 */ {u8"مـــكـــة", 21.260000228881836, 39.5, {-5, -4, -1, 1, 4}},
        /* 1 */ {u8"جــــــدة", 21.482999801635742, 39.20000076293945, {-7, -5, -2, 1, 2}},
        /* 2 */ {u8"الرياض", 24.632999420166016, 46.71699905395508, {-4, -4, 1, 1, 5}},
        /* 3 */ {u8"بــريـدة", 26.33300018310547, 43.983001708984375, {-4, -4, 0, 1, 5}},
        /* 4 */ {u8"الـدمـام", 26.433000564575195, 50.117000579833984, {-4, -3, 0, 1, 5}},
    };
    for (int i = 0; i < CityCount; ++i) {
        SCOPED_TRACE(i);
        const City& city = CityTable[i];
        EXPECT_EQ(Field(city.name), Field(rows[i].name));
        EXPECT_EQ(double{city.latitude}, rows[i].latitude);
        EXPECT_EQ(double{city.longitude}, rows[i].longitude);
        const int corrections[5] = {city.fajrCorrection, city.sunriseCorrection,
                                    city.dhuhrCorrection, city.asrCorrection,
                                    city.maghribCorrection};
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(corrections[c], rows[i].corrections[c]) << c;
    }
}

// A time as the card shows it: each value cut to its integer part.
std::string Shown(PrayerTime time) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(time.hour),
                  static_cast<int>(time.minute));
    return text;
}

TEST(ComputePrayerTimes, WorkedDays) {
    struct Case {
        const char* what;
        GregorianDate date;
        int city;
        std::int16_t hijriMonth;
        const char* fajr;
        const char* sunrise;
        const char* dhuhr;
        const char* asr;
        const char* maghrib;
        const char* isha;
    };
    constexpr Case cases[] = {
        {"Riyadh in winter", {1995, 1, 1}, 2, 8, "5:12", "6:37", "11:57", "2:56", "5:16", "6:46"},
        {"Makkah, sun north of the city",
         {1995, 6, 21},
         0,
         1,
         "4:10",
         "5:40",
         "12:22",
         "3:45",
         "7:06",
         "8:36"},
        {"Dammam in Ramadan", {1996, 2, 1}, 4, 9, "5:01", "6:25", "11:53", "3:00", "5:22", "7:22"},
        {"Dammam outside it", {1996, 2, 1}, 4, 10, "5:01", "6:25", "11:53", "3:00", "5:22", "6:52"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrayerTimes times = ComputePrayerTimes(c.date, CityTable[c.city], c.hijriMonth);
        EXPECT_EQ(Shown(times.fajr), c.fajr);
        EXPECT_EQ(Shown(times.sunrise), c.sunrise);
        EXPECT_EQ(Shown(times.dhuhr), c.dhuhr);
        EXPECT_EQ(Shown(times.asr), c.asr);
        EXPECT_EQ(Shown(times.maghrib), c.maghrib);
        EXPECT_EQ(Shown(times.isha), c.isha);
    }
}

// Riyadh, 1 January 1995: the decimal times before their corrections.
TEST(ComputePrayerTimes, DecimalTimesBeforeCorrection) {
    City uncorrected = CityTable[2];
    uncorrected.fajrCorrection = uncorrected.sunriseCorrection = uncorrected.dhuhrCorrection =
        uncorrected.asrCorrection = uncorrected.maghribCorrection = 0;
    const PrayerTimes times = ComputePrayerTimes({1995, 1, 1}, uncorrected, 8);
    auto decimal = [](PrayerTime time, int dialOffset) {
        return (time.hour + static_cast<float>(dialOffset)) + time.minute / 60.0f;
    };
    EXPECT_NEAR(decimal(times.fajr, 0), 5.2696, 0.0001);
    EXPECT_NEAR(decimal(times.sunrise, 0), 6.6884, 0.0001);
    EXPECT_NEAR(decimal(times.dhuhr, 0), 11.9403, 0.0001);
    EXPECT_NEAR(decimal(times.asr, 12), 14.9291, 0.0001);
    EXPECT_NEAR(decimal(times.maghrib, 12), 17.1921, 0.0001);
}

TEST(ComputePrayerTimes, MaghribCorrectionMovesIshaToo) {
    City later = CityTable[2];
    later.maghribCorrection = static_cast<std::int16_t>(later.maghribCorrection + 7);
    const PrayerTimes base = ComputePrayerTimes({1995, 1, 1}, CityTable[2], 1);
    const PrayerTimes moved = ComputePrayerTimes({1995, 1, 1}, later, 1);
    EXPECT_EQ(Shown(moved.maghrib), "5:23");
    EXPECT_EQ(Shown(moved.isha), "6:53");
    EXPECT_EQ(Shown(moved.asr), Shown(base.asr));
}

// Four days of every month from 1850 to 2099 in every city: each time lies on the dial, and
// neither the computation nor the text allocates.
TEST(ComputePrayerTimes, StaysOnTheDialForTwoCenturiesWithoutAllocating) {
    const long before = test_support::AllocationCount();
    int checked = 0;
    for (std::int16_t year = 1850; year <= 2099; ++year) {
        for (std::int16_t month = 1; month <= 12; ++month) {
            for (std::int16_t day = 1; day <= 28; day = static_cast<std::int16_t>(day + 9)) {
                const GregorianDate date{year, month, day};
                const std::int16_t hijriMonth = ToHijriDate(ToDayNumber(date)).date.month;
                for (const City& city : CityTable) {
                    const PrayerTimes times = ComputePrayerTimes(date, city, hijriMonth);
                    PrayerTimesText line;
                    FormatPrayerTimes(times, line);
                    for (const PrayerTime* time : {&times.fajr, &times.sunrise, &times.dhuhr,
                                                   &times.asr, &times.maghrib, &times.isha}) {
                        ASSERT_GE(time->hour, 1) << year << "-" << month << "-" << day;
                        ASSERT_LE(time->hour, 12) << year << "-" << month << "-" << day;
                        ASSERT_GE(time->minute, 0) << year << "-" << month << "-" << day;
                        ASSERT_LT(time->minute, 60) << year << "-" << month << "-" << day;
                    }
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 250 * 12 * 4 * CityCount);
    EXPECT_EQ(test_support::AllocationCount(), before);
}

TEST(SplitTime, DialAndMinuteWraps) {
    struct Case {
        float decimalHours;
        std::int16_t correction;
        float hour;
        float minute;  // to within a thousandth
    };
    constexpr Case cases[] = {
        {12.5f, 0, 12, 30},       // noon stays 12
        {14.93f, 0, 2, 55.8f},    // afternoon onto the dial
        {13.999f, 1, 2, 0.94f},   // dial from the uncorrected hour, then the wrap
        {12.01f, -1, 11, 59.6f},  // a wrap below zero
        {12.99f, 1, 13, 0.4f},    // the hour is not brought back after a wrap
        {5.0f, -4, 4, 56},        //
        {23.99f, 1, 12, 0.4f},    // 23 becomes 11, then the wrap makes it 12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.decimalHours << " " << c.correction);
        const PrayerTime time = SplitTime(c.decimalHours, c.correction);
        EXPECT_EQ(time.hour, c.hour);
        EXPECT_NEAR(time.minute, c.minute, 0.001);
    }
}

TEST(IshaAfter, WaitsLongerInRamadan) {
    struct Case {
        PrayerTime maghrib;
        std::int16_t hijriMonth;
        PrayerTime isha;
    };
    constexpr Case cases[] = {
        {{5, 45.2f}, 8, {7, 15.2f}},  // 45.2 + 30 wraps once
        {{5, 45.2f}, 9, {7, 45.2f}},
        {{11, 10}, 9, {1, 10}},   // 13 goes back onto the dial
        {{11, 40}, 1, {13, 10}},  // 12:70 wraps after the dial test, so 13 stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.maghrib.hour << ":" << c.maghrib.minute << " in month " << c.hijriMonth);
        const PrayerTime isha = IshaAfter(c.maghrib, c.hijriMonth);
        EXPECT_EQ(isha.hour, c.isha.hour);
        EXPECT_NEAR(isha.minute, c.isha.minute, 0.001);
    }
}

// The angle factor is 0.01745329, a little short of pi/180: a right angle keeps a cosine
// of about 2.27e-7 and 45 degrees a tangent just below 1.
TEST(Trigonometry, UsesTheSystemsConversionFactor) {
    EXPECT_NEAR(CosDeg(90.0f), 2.268e-7, 0.002e-7);
    EXPECT_LT(TanDeg(45.0f), 1.0f);
    EXPECT_NEAR(AcotDeg(1.0f), 45.0f, 1e-5);
    EXPECT_NEAR(AcosDeg(0.0f), 90.0f, 1e-5);
}

}  // namespace
}  // namespace vancal
