// Dates read from texts and from the clock's fields.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/date_reading.h"

namespace vancal {
namespace {

// Each text goes through both readers, so a full date must also be refused as a month, and a month
// as a date. The accepted rows show that ranges are not checked at this step: month 13 and day 99
// pass, and a month read alone comes back with day 0.
TEST(ReadDateText, TakesExactlyFourTwoAndTwoDigits) {
    struct Case {
        std::string_view text;
        std::optional<DateFields> date;   // read as a date
        std::optional<DateFields> month;  // read as a month
    };
    // The text that ends in a NUL needs its length given. A string_view made from the literal
    // alone would stop at the NUL and hold nine characters instead of ten, so the case would test
    // a short text and not a bad digit.
    const Case cases[] = {
        {"2024-03-10", DateFields{2024, 3, 10}, std::nullopt},
        {"0000-00-00", DateFields{0, 0, 0}, std::nullopt},  // the form only, no calendar
        {"9999-99-99", DateFields{9999, 99, 99}, std::nullopt},
        {"2024-03", std::nullopt, DateFields{2024, 3, 0}},
        {"0001-13", std::nullopt, DateFields{1, 13, 0}},
        {"2024-3-10", std::nullopt, std::nullopt},
        {"2024-03-1", std::nullopt, std::nullopt},
        {"2024-03-100", std::nullopt, std::nullopt},
        {"20240310", std::nullopt, std::nullopt},
        {"2024/03/10", std::nullopt, std::nullopt},
        {"2024-03/10", std::nullopt, std::nullopt},
        {"+024-03-10", std::nullopt, std::nullopt},
        {"2024--3-10", std::nullopt, std::nullopt},
        {"2024-03-1x", std::nullopt, std::nullopt},
        {"2024\n12-01", std::nullopt, std::nullopt},
        {std::string_view("2024-03-1\0", 10), std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"2024-3", std::nullopt, std::nullopt},
        {"-024-03", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(ReadDateText(c.text), c.date);
        EXPECT_EQ(ReadMonthText(c.text), c.month);
    }
}

TEST(DateOfClockFields, YearsSince1900AndMonthsFromZero) {
    std::tm fields{};
    fields.tm_year = 124;
    fields.tm_mon = 2;
    fields.tm_mday = 10;
    EXPECT_EQ(DateOfClockFields(fields), (GregorianDate{2024, 3, 10}));
    // A negative tm_year is valid input: -1899 + 1900 is year 1, and month 11 + 1 is December.
    fields.tm_year = -1899;
    fields.tm_mon = 11;
    fields.tm_mday = 31;
    EXPECT_EQ(DateOfClockFields(fields), (GregorianDate{1, 12, 31}));
}

}  // namespace
}  // namespace vancal
