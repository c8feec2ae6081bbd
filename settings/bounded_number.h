// A whole number of the settings file that a setting takes only within its range.
#pragma once

#include <optional>

namespace vancal {

// The value of `key` in `section` of `fileName` when it is a decimal number from `low` to
// `high` (both within -32767..32766); nothing when the key is missing, is no number or lies
// outside the range, so that the caller takes its default.
std::optional<int> ReadBoundedNumber(const char* section, const char* key, int low, int high,
                                     const char* fileName) noexcept;

}  // namespace vancal
