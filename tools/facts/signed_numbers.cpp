// Signed numbers of the command line, read strictly: the sign is taken here, once, and the
// digits are read without one, so that no second sign can slip through.
#include "tools/facts/signed_numbers.h"

#include <charconv>
#include <system_error>

namespace facts {
namespace {

// The text after its sign, if it has one; `negative` says which it was.
std::string_view WithoutSign(std::string_view text, bool& negative) {
    negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    return text;
}

// Whether `digits` holds only digits and at most `points` decimal points, with a digit.
bool IsUnsignedDecimal(std::string_view digits, int points) {
    bool digit = false;
    for (const char c : digits) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '.' || --points < 0) {
            return false;
        }
    }
    return digit;
}

}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text) {
    bool negative = false;
    const std::string_view digits = WithoutSign(text, negative);
    if (!IsUnsignedDecimal(digits, 0)) return std::nullopt;
    // Read with its sign, so that the most negative int is read too.
    const std::string_view signedDigits = negative ? text : digits;
    int value = 0;
    const char* const end = signedDigits.data() + signedDigits.size();
    const auto [stop, error] = std::from_chars(signedDigits.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimalNumber(std::string_view text) {
    bool negative = false;
    const std::string_view digits = WithoutSign(text, negative);
    if (!IsUnsignedDecimal(digits, 1)) return std::nullopt;
    double value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace facts
