// The command line's signed numbers: one sign at most, then digits; anything else is refused.
#include "tools/facts/signed_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Texts neither reader takes: no digits, two signs in any order, a sign out of place, blanks,
// other notations.
constexpr const char* NoNumbers[] = {
    "",    "+",   "-",   "+-1", "-+1", "++1", "--1", "1-", "1+", "+ 1", " 1",  "1 ",
    "1,5", "0x1", "1e1", "inf", "nan", "+.",  ".",   "−1", "١",  "1\n", "1-1",
};

TEST(SignedNumbers, WholeNumbersTakeOneSignAndDigits) {
    struct Case {
        const char* text;
        int value;
    };
    constexpr Case good[] = {
        {"0", 0},
        {"-0", 0},
        {"+0", 0},
        {"7", 7},
        {"+2", 2},
        {"-120", -120},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(facts::ParseWholeNumber(c.text), c.value);
    }
    for (const char* text : NoNumbers) {
        SCOPED_TRACE(text);
        EXPECT_EQ(facts::ParseWholeNumber(text), std::nullopt);
    }
    for (const char* text : {"1.0", "2147483648", "-2147483649", "1.", ".1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(facts::ParseWholeNumber(text), std::nullopt);
    }
}

TEST(SignedNumbers, DecimalNumbersTakeOneSignDigitsAndOnePoint) {
    struct Case {
        const char* text;
        double value;
    };
    constexpr Case good[] = {
        {"21.4225", 21.4225}, {"-0.1275", -0.1275}, {"+39.8262", 39.8262}, {"90", 90},
        {"-180", -180},       {".5", 0.5},          {"-.5", -0.5},         {"3.", 3},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(facts::ParseDecimalNumber(c.text), c.value);
    }
    EXPECT_TRUE(std::signbit(facts::ParseDecimalNumber("-0").value_or(1)));
    for (const char* text : NoNumbers) {
        SCOPED_TRACE(text);
        EXPECT_EQ(facts::ParseDecimalNumber(text), std::nullopt);
    }
    for (const char* text : {"1..2", "1.2.3", "+-0.5", "-+.5"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(facts::ParseDecimalNumber(text), std::nullopt);
    }
}

}  // namespace
