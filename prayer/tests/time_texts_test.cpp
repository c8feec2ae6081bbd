// The clock text, the prayer-times line and the user's clock settings.
#include "prayer/time_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "test_support/config_directory.h"

namespace vancal {
namespace {

IntlSettings Settings(std::int16_t iTime, const char* sTime) {
    IntlSettings settings{};
    settings.iTime = iTime;
    std::strncpy(settings.sTime, sTime, sizeof settings.sTime - 1);
    return settings;
}

TEST(FormatClock, TwentyFourAndTwelveHourForms) {
    struct Case {
        std::int16_t iTime;
        const char* sTime;
        int hour, minute;
        const char* text;
    };
    constexpr Case cases[] = {
        // The 24-hour clock: two digits for the hour and a trailing blank.
        {1, ":", 9, 5, "  09:05 "},
        {1, ":", 23, 59, "  23:59 "},
        {1, ":", 0, 0, "  00:00 "},
        {1, ".", 9, 5, "  09.05 "},
        {1, "", 9, 5, "  0905 "},
        // The 12-hour clock, the default for any other iTime: the dial hour, no trailing blank,
        // and the user's separator as well.
        {0, ":", 21, 5, "  9:05"},
        {0, ":", 0, 30, "  12:30"},
        {0, ":", 12, 0, "  12:00"},
        {0, ":", 10, 7, "  10:07"},
        {2, ":", 9, 5, "  9:05"},
        {-1, ":", 13, 0, "  1:00"},
        {0, ".", 21, 5, "  9.05"},
        {0, "", 0, 30, "  1230"},
        {2, "h", 10, 7, "  10h07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.iTime << " '" << c.sTime << "' " << c.hour << ":" << c.minute);
        ClockText clock;
        std::memset(clock.text, 'x', sizeof clock.text);
        FormatClock(Settings(c.iTime, c.sTime), c.hour, c.minute, clock);
        EXPECT_STREQ(clock.text, c.text);
        for (std::size_t i = std::strlen(c.text); i < sizeof clock.text; ++i) {
            ASSERT_EQ(clock.text[i], 0) << "the buffer is cleared before each text";
        }
    }
}

TEST(FormatPrayerTimes, ColumnsFromIshaToFajr) {
    struct Case {
        GregorianDate date;
        int city;
        std::int16_t hijriMonth;
        const char* line;
    };
    constexpr Case cases[] = {
        {{1995, 1, 1}, 2, 8, " 06:46  05:16  02:56 11:57 06:37  05:12"},
        {{1996, 2, 1}, 4, 9, " 07:22  05:22  03:00 11:53 06:25  05:01"},
    };
    for (const Case& c : cases) {
        PrayerTimesText line;
        FormatPrayerTimes(ComputePrayerTimes(c.date, CityTable[c.city], c.hijriMonth), line);
        EXPECT_STREQ(line.text, c.line);
        EXPECT_EQ(std::strlen(line.text), 39u);
    }
}

TEST(FormatPrayerTimes, CutsMinutesTowardZeroAndSurvivesValuesOffTheDial) {
    PrayerTimes times{{5, 59.94f}, {6, 0.4f}, {13, 0.4f}, {2, 0.94f}, {5, 16}, {6, 46}};
    PrayerTimesText line;
    FormatPrayerTimes(times, line);
    EXPECT_STREQ(line.text, " 06:46  05:16  02:00 13:00 06:00  05:59");

    const float huge = 1e30f;
    times.isha = {huge, -huge};
    times.fajr = {std::nanf(""), 7};
    FormatPrayerTimes(times, line);
    EXPECT_STREQ(line.text, " 00:00  05:16  02:00 13:00 06:00  00:07");
}

// The line is written field by field; it must read exactly as the format
// " %02d:%02d  %02d:%02d  %02d:%02d %02d:%02d %02d:%02d  %02d:%02d" writes it.
TEST(FormatPrayerTimes, MatchesTheFormatForAnyShownValue) {
    const float values[] = {-999.5f, -100, -12, -1.5f, -0.5f,  0,  0.99f, 5,
                            9.99f,   10,   12,  13,    59.94f, 99, 100,   999};
    for (const float a : values) {
        for (const float b : values) {
            const PrayerTimes times{{a, b}, {b, a}, {a, a}, {b, b}, {12, a}, {b, 30}};
            char expected[80];
            auto shown = [](float v) { return static_cast<int>(v); };
            std::snprintf(expected, sizeof expected,
                          " %02d:%02d  %02d:%02d  %02d:%02d %02d:%02d %02d:%02d  %02d:%02d",
                          shown(b), 30, 12, shown(a), shown(b), shown(b), shown(a), shown(a),
                          shown(b), shown(a), shown(a), shown(b));
            PrayerTimesText line;
            FormatPrayerTimes(times, line);
            ASSERT_STREQ(line.text, expected) << a << " " << b;
        }
    }
}

// Each test runs on a fresh platform directory holding the given user profile.
class IntlSettingsTest : public testing::Test {
  protected:
    void WriteProfile(const std::string& text) { config_.Put("win.ini", text); }

  private:
    test_support::ConfigDirectory config_;
};

TEST_F(IntlSettingsTest, AbsentProfileGivesTheTwelveHourClockAndAColon) {
    const IntlSettings settings = ReadIntlSettings();
    EXPECT_EQ(settings.iTime, 0);
    EXPECT_STREQ(settings.sTime, ":");
}

TEST_F(IntlSettingsTest, ReadsTheIntlSection) {
    struct Case {
        const char* profile;
        std::int16_t iTime;
        const char* sTime;
    };
    const Case cases[] = {
        {"[intl]\niTime=1\nsTime=.\n", 1, "."},
        {"[Intl]\r\nITIME=2\r\nsTime=\r\n", 2, ""},  // an empty separator stays empty
        {"[intl]\nsTime=h.m\n", 0, "h"},             // cut to its first character
        {"[windows]\niTime=1\n", 0, ":"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        WriteProfile(c.profile);
        const IntlSettings settings = ReadIntlSettings();
        EXPECT_EQ(settings.iTime, c.iTime);
        EXPECT_STREQ(settings.sTime, c.sTime);
    }
}

}  // namespace
}  // namespace vancal
