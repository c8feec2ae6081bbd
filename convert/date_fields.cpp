// The converter's reading of its date fields.
#include "convert/date_fields.h"

#include <algorithm>

#include "platform/base/strings.h"

namespace vancal {

std::int16_t ParseNumberText(const char* text) noexcept {
    if (text == nullptr) return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // A number past the 16-bit range is held at the range's end, which no field accepts, so
    // that "67530" is no year 1994 and "65543" no day 7. The sum stops growing just past the
    // range, so a run of digits of any length cannot overflow.
    constexpr std::int32_t Past = 32769;
    std::int32_t value = 0;  // [0, Past]
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = std::min(value * 10 + (*text - '0'), Past);
    }
    if (negative) value = -value;
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

std::int16_t FindMonthName(const char* text) noexcept {
    if (text == nullptr) return 13;
    for (std::int16_t month = 1; month <= 12; ++month) {
        if (platform::lstrcmp(text, ConverterNameSet.GregorianMonthNames[month - 1].c_str()) == 0)
            return month;
    }
    return 13;
}

bool IsConvertibleDate(GregorianDate date) noexcept {
    // Every rule is applied, as the dialog states them; none depends on another passing.
    bool valid = true;
    if (date.day < 1 || date.day > 31) valid = false;
    if (date.month < 1 || date.month > 12) valid = false;
    if (date.year < FirstYear || date.year > LastYear) valid = false;
    if (date.month == 2 && date.day > FebruaryLength(date.year)) valid = false;
    if ((date.month == 4 || date.month == 6 || date.month == 9 || date.month == 11) &&
        date.day > 30)
        valid = false;
    return valid;
}

}  // namespace vancal
