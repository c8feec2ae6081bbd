// Prayer times against the figures authorities published for their own cities, as the
// newspapers that carried them printed them. Each figure is the local clock's minute.
//
// Where a figure is a minute away from ours, the reason is the authority's, not the sun's:
// - Egypt's General Authority for Survey prints Dhuhr at the sun's transit to the minute,
//   without the minute that the method's usual definition adds (the transit fell at 12:02:10
//   and 12:59:19 on the two days), and its sunrise and Asr sit on the safe side of the
//   minute (05:57:40 printed 05:57, 16:35:19 printed 16:36).
// - Turkey's Presidency of Religious Affairs (Diyanet) prints, against the city's centre, a
//   later sunrise and an earlier Asr, Maghrib and Isha by up to a minute, as a reference point
//   or a rounding of its own would; its definition of them was not found.
// - Malaysia's JAKIM prints a zone's times, worked out for the zone's own reference points
//   rather than a city's centre: against Kuala Lumpur's and Alor Setar's centres its Zohor,
//   Asar, Maghrib and Isyak come a minute later on some days, and Alor Setar's zone sees
//   sunrise two minutes before the city does (its eastern districts'), left out here; in
//   August its Maghrib and Isyak may lie two minutes after Shah Alam's own, and on
//   31 December its Isyak of 20:31 is a minute after Shah Alam's 20:29:59.8. The
//   2013 tables are from before Subuh moved from 20° to 18°, so their Subuh is left out too.
// These are held here to one minute; two would be a fault of ours.
#include "prayer/world/world_times.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace world {
namespace {

struct Published {
    const char* source;
    double latitude, longitude;
    const char* zone;
    Method method;
    vancal::GregorianDate date;
    int times[TimeCount];   // minutes after local midnight, -1 where none was printed
    bool exact[TimeCount];  // figures the authority's own rule gives to the minute, as ours does
    double elevation = 0;   // metres, for the methods that correct for it
};

constexpr int Hm(int hour, int minute) {
    return hour * 60 + minute;
}

const Published Tables[] = {
    // Egyptian General Authority for Survey, Cairo, Friday 21 March 2025 (radar2.net).
    {"Egypt, Cairo, 2025-03-21",
     30.0444,
     31.2357,
     "Africa/Cairo",
     Method::Egyptian,
     {2025, 3, 21},
     {Hm(4, 31), Hm(5, 57), Hm(12, 2), Hm(15, 30), Hm(18, 7), Hm(19, 25)},
     {true, false, false, true, true, true}},
    // The same, Saturday 16 August 2025, in summer time (sports-leb.com); no sunrise printed.
    {"Egypt, Cairo, 2025-08-16",
     30.0444,
     31.2357,
     "Africa/Cairo",
     Method::Egyptian,
     {2025, 8, 16},
     {Hm(4, 49), -1, Hm(12, 59), Hm(16, 36), Hm(19, 35), Hm(20, 58)},
     {true, false, false, false, true, true}},
    // Diyanet's Ramadan timetable for Istanbul, 1 to 10 March 2025 (hurriyet.com.tr).
    {"Diyanet, Istanbul, 2025-03-01",
     41.0082,
     28.9784,
     "Europe/Istanbul",
     Method::Turkey,
     {2025, 3, 1},
     {Hm(6, 7), Hm(7, 32), Hm(13, 21), Hm(16, 28), Hm(19, 1), Hm(20, 20)},
     {}},
    {"Diyanet, Istanbul, 2025-03-02",
     41.0082,
     28.9784,
     "Europe/Istanbul",
     Method::Turkey,
     {2025, 3, 2},
     {Hm(6, 6), Hm(7, 30), Hm(13, 21), Hm(16, 29), Hm(19, 3), Hm(20, 22)},
     {}},
    {"Diyanet, Istanbul, 2025-03-03",
     41.0082,
     28.9784,
     "Europe/Istanbul",
     Method::Turkey,
     {2025, 3, 3},
     {Hm(6, 4), Hm(7, 28), Hm(13, 21), Hm(16, 30), Hm(19, 4), Hm(20, 23)},
     {}},
    {"Diyanet, Istanbul, 2025-03-04",
     41.0082,
     28.9784,
     "Europe/Istanbul",
     Method::Turkey,
     {2025, 3, 4},
     {Hm(6, 3), Hm(7, 27), Hm(13, 21), Hm(16, 30), Hm(19, 5), Hm(20, 24)},
     {}},
    {"Diyanet, Istanbul, 2025-03-05",
     41.0082,
     28.9784,
     "Europe/Istanbul",
     Method::Turkey,
     {2025, 3, 5},
     {Hm(6, 1), Hm(7, 25), Hm(13, 21), Hm(16, 31), Hm(19, 6), Hm(20, 25)},
     {}},
    {"Diyanet, Istanbul, 2025-03-06",
     41.0082,
     28.9784,
     "Europe/Istanbul",
     Method::Turkey,
     {2025, 3, 6},
     {Hm(5, 59), Hm(7, 24), Hm(13, 20), Hm(16, 32), Hm(19, 7), Hm(20, 26)},
     {}},
    {"Diyanet, Istanbul, 2025-03-07",
     41.0082,
     28.9784,
     "Europe/Istanbul",
     Method::Turkey,
     {2025, 3, 7},
     {Hm(5, 58), Hm(7, 22), Hm(13, 20), Hm(16, 33), Hm(19, 8), Hm(20, 27)},
     {}},
    {"Diyanet, Istanbul, 2025-03-08",
     41.0082,
     28.9784,
     "Europe/Istanbul",
     Method::Turkey,
     {2025, 3, 8},
     {Hm(5, 56), Hm(7, 21), Hm(13, 20), Hm(16, 33), Hm(19, 9), Hm(20, 28)},
     {}},
    {"Diyanet, Istanbul, 2025-03-09",
     41.0082,
     28.9784,
     "Europe/Istanbul",
     Method::Turkey,
     {2025, 3, 9},
     {Hm(5, 55), Hm(7, 19), Hm(13, 20), Hm(16, 34), Hm(19, 11), Hm(20, 29)},
     {}},
    {"Diyanet, Istanbul, 2025-03-10",
     41.0082,
     28.9784,
     "Europe/Istanbul",
     Method::Turkey,
     {2025, 3, 10},
     {Hm(5, 53), Hm(7, 17), Hm(13, 19), Hm(16, 35), Hm(19, 12), Hm(20, 31)},
     {}},
    // JAKIM's e-Solat, zone WLY01 (Kuala Lumpur, Putrajaya), Thursday 1 January 2026.
    {"JAKIM, Kuala Lumpur, 2026-01-01",
     3.1390,
     101.6869,
     "Asia/Kuala_Lumpur",
     Method::Jakim,
     {2026, 1, 1},
     {Hm(6, 6), Hm(7, 18), Hm(13, 19), Hm(16, 42), Hm(19, 17), Hm(20, 31)},
     {false, true, false, false, false, false}},
    // The same, zone SGR01 (Gombak, Petaling, Sepang, Hulu Langat, Hulu Selangor), against
    // Shah Alam, 20 November and 31 December 2026.
    {"JAKIM, Shah Alam, 2026-11-20",
     3.0733,
     101.5185,
     "Asia/Kuala_Lumpur",
     Method::Jakim,
     {2026, 11, 20},
     {Hm(5, 49), -1, Hm(13, 2), Hm(16, 24), Hm(18, 59), Hm(20, 12)},
     {true, false, false, false, true, true}},
    {"JAKIM, Shah Alam, 2026-12-31",
     3.0733,
     101.5185,
     "Asia/Kuala_Lumpur",
     Method::Jakim,
     {2026, 12, 31},
     {Hm(6, 6), -1, Hm(13, 19), Hm(16, 41), Hm(19, 16), Hm(20, 31)},
     {false, false, false, true, true, false}},
    // The same, zone KDH01 (Kota Setar, Kubang Pasu, Pokok Sena), February 2013.
    {"JAKIM, Alor Setar, 2013-02-01",
     6.1248,
     100.3678,
     "Asia/Kuala_Lumpur",
     Method::Jakim,
     {2013, 2, 1},
     {-1, -1, Hm(13, 34), Hm(16, 55), Hm(19, 29), Hm(20, 41)},
     {false, false, true, true, true, true}},
    {"JAKIM, Alor Setar, 2013-02-06",
     6.1248,
     100.3678,
     "Asia/Kuala_Lumpur",
     Method::Jakim,
     {2013, 2, 6},
     {-1, -1, Hm(13, 35), Hm(16, 55), Hm(19, 30), Hm(20, 42)},
     {false, false, false, true, true, false}},
    {"JAKIM, Alor Setar, 2013-02-10",
     6.1248,
     100.3678,
     "Asia/Kuala_Lumpur",
     Method::Jakim,
     {2013, 2, 10},
     {-1, -1, Hm(13, 35), Hm(16, 55), Hm(19, 31), Hm(20, 42)},
     {false, false, false, true, false, true}},
    // Indonesia's Kemenag (its Bimas Islam schedules, as api.myquran.com serves them): Kota
    // Jakarta at sea level on four days, and Kota Bandung, whose schedule is corrected for its
    // 768 m.
    {"Kemenag, Jakarta, 2024-06-24",
     -6.2088,
     106.8456,
     "Asia/Jakarta",
     Method::Kemenag,
     {2024, 6, 24},
     {Hm(4, 41), Hm(5, 59), Hm(11, 59), Hm(15, 20), Hm(17, 51), Hm(19, 6)},
     {true, true, true, true, true, true}},
    {"Kemenag, Jakarta, 2026-09-01",
     -6.2088,
     106.8456,
     "Asia/Jakarta",
     Method::Kemenag,
     {2026, 9, 1},
     {Hm(4, 38), Hm(5, 50), Hm(11, 56), Hm(15, 14), Hm(17, 56), Hm(19, 5)},
     {true, true, true, true, true, true}},
    {"Kemenag, Jakarta, 2026-10-01",
     -6.2088,
     106.8456,
     "Asia/Jakarta",
     Method::Kemenag,
     {2026, 10, 1},
     {Hm(4, 23), Hm(5, 35), Hm(11, 46), Hm(14, 51), Hm(17, 50), Hm(18, 59)},
     {true, true, true, true, true, true}},
    {"Kemenag, Jakarta, 2026-11-01",
     -6.2088,
     106.8456,
     "Asia/Jakarta",
     Method::Kemenag,
     {2026, 11, 1},
     {Hm(4, 9), Hm(5, 23), Hm(11, 40), Hm(14, 55), Hm(17, 49), Hm(19, 0)},
     {true, true, true, true, true, true}},
    {"Kemenag, Bandung, 2026-06-22",
     -6.9175,
     107.6191,
     "Asia/Jakarta",
     Method::Kemenag,
     {2026, 6, 22},
     {Hm(4, 39), Hm(5, 52), Hm(11, 55), Hm(15, 15), Hm(17, 51), Hm(19, 1)},
     {true, true, true, true, true, true},
     768},
};

TEST(PublishedTimes, MatchTheAuthoritiesTimetablesToTheirMinute) {
    int exactFigures = 0;
    for (const Published& table : Tables) {
        SCOPED_TRACE(table.source);
        Settings settings;
        settings.method = table.method;
        const DayTimes day = ComputeDayTimes({table.latitude, table.longitude, table.elevation},
                                             *Zone::Named(table.zone), table.date, settings);
        for (int i = 0; i < TimeCount; ++i) {
            if (table.times[i] < 0) continue;
            SCOPED_TRACE(i);
            const Time& time = day.times[i];
            ASSERT_TRUE(time.found);
            EXPECT_EQ(time.localDate, table.date);
            const int gap = time.localMinute - table.times[i];
            if (table.exact[i]) {
                EXPECT_EQ(gap, 0);
                ++exactFigures;
            } else {
                EXPECT_LE(std::abs(gap), 1);
            }
        }
    }
    EXPECT_EQ(exactFigures, 51);
}

}  // namespace
}  // namespace world
