// The text of a profile file: finding a key's value in its bytes and the text with a key set,
// with no I/O. Internal to platform/base: the calls of profile.h read and replace the files.
//
// The texts are the file's bytes, in the format that profile.h describes. Section and key
// names are given without blanks at their ends and are not empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::detail {

// The text without the blanks (spaces and tabs) at its ends.
std::string_view TrimBlanks(std::string_view text);

// Whether a write of these texts would read back as written, rather than end its line and
// add sections or keys of its own: a section without `]` or a line break; a key without `=`
// or a line break that does not start with `[`, `;` or `#`; a value without a line break.
bool ReadsBackAsWritten(std::string_view section, std::string_view key, std::string_view value);

// The value of the first key named `key` in the first section named `section`, without its
// blanks: a view into `text`. Nothing when the section or the key is missing.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key);

// `text` with `key` of `section` set to `value`, every other byte as it was: an existing
// value is replaced in place, a new key goes after the last key of its section, a new section
// at the end, with the line ends of the text's first line. The texts must read back as
// written.
std::string EditedText(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value);

// The 16-bit word a value names: an optional sign and decimal digits, and nothing else, in
// -32768..65535 ("-110" and "65426" both give 0xFF92). Nothing for any other text.
std::optional<std::uint16_t> ParseWord(std::string_view text);

}  // namespace platform::detail
