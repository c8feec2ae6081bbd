// Signed numbers as the command line writes them: one sign at most, then digits.
#pragma once

#include <optional>
#include <string_view>

namespace facts {

// A whole number: an optional "+" or "-", then decimal digits and nothing else. Nothing for
// any other text: a second sign ("+-1", "--1"), blanks, a point, an exponent, a number
// beyond an int.
std::optional<int> ParseWholeNumber(std::string_view text);

// A decimal number: an optional "+" or "-", then decimal digits with at most one point
// among or around them ("21.4225", "-.5", "3."), and nothing else: no second sign, no
// exponent, no "inf" or "nan".
std::optional<double> ParseDecimalNumber(std::string_view text);

}  // namespace facts
