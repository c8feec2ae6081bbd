// The converter's reading of its date fields.
#include "convert/date_fields.h"

#include "platform/base/strings.h"

namespace vancal {

std::int16_t ParseNumberText(const char* text) noexcept {
    if (text == nullptr) return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // Only the low 16 bits are kept, so the sum is taken modulo 2^16 as it grows: a run of
    // digits of any length cannot overflow.
    std::uint16_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(*text - '0'));
    }
    if (negative) value = static_cast<std::uint16_t>(0u - value);
    return static_cast<std::int16_t>(value);  // [-32768, 32767]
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
