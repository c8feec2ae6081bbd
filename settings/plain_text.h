// Whether a text of the settings file is one a program may take as it stands.
#pragma once

#include <string_view>

namespace vancal {

// UTF-8 with no control characters: what a line of the file can hold, the card can draw and a
// file name handed on may carry.
bool IsPlainUtf8(std::string_view text) noexcept;

}  // namespace vancal
