// The clock a locale keeps, read from its time format.
#include "desk/hour_clock.h"

#include <gtest/gtest.h>

#include "test_support/saved_variable.h"

namespace desk {
namespace {

TEST(HourClockOfTimeFormat, IsTwelveHourWhenTheFormatWritesTheDialsHourOrTheHalfDay) {
    const struct {
        const char* format;
        HourClock clock;
    } rows[] = {
        {"%H:%M:%S", HourClock::TwentyFour},    // C, POSIX
        {"%T", HourClock::TwentyFour},          // en_GB
        {"%k:%M:%S", HourClock::TwentyFour},    // ar_SA
        {"%r", HourClock::Twelve},              // en_US
        {"%I:%M:%S %p", HourClock::Twelve},     // ar_EG
        {"%l:%M:%S %P %Z", HourClock::Twelve},  // a space-padded hour, a lower-case half
        {"%OI:%EM", HourClock::Twelve},         // the alternative digits
        {"%_I:%M", HourClock::Twelve},          // a flag before the conversion
        {"%%p %H:%M", HourClock::TwentyFour},   // a literal "%p"
        {"", HourClock::TwentyFour},            // a locale that gives none
        {"%", HourClock::TwentyFour},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.format);
        EXPECT_EQ(HourClockOfTimeFormat(row.format), row.clock);
    }
}

TEST(LocaleHourClock, FollowsTheTimeLocaleAndTakesTwentyFourForOneNotInstalled) {
    const test_support::SavedVariable all("LC_ALL");
    for (const char* locale : {"C", "POSIX", "xx_NOWHERE.UTF-8"}) {
        SCOPED_TRACE(locale);
        ::setenv("LC_ALL", locale, 1);
        EXPECT_EQ(LocaleHourClock(), HourClock::TwentyFour);
    }
}

}  // namespace
}  // namespace desk
