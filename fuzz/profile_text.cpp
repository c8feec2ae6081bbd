// The profile text's reader and editor. The input is a section, a key, a value, a second
// section and key, and the file's text, the first five ended by zero bytes. An edit must read
// back as written and keep every other byte: an old value is replaced where it stands, a new
// key adds bytes at one place and takes none away, and the second key reads as it did.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/base/profile_text.h"

namespace {

using platform::detail::TrimBlanks;

bool SameAsciiName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A name the calls take: no blanks at its ends, not empty.
bool IsName(std::string_view name) {
    return !name.empty() && TrimBlanks(name) == name;
}

void CheckEdit(std::string_view text, std::string_view section, std::string_view key,
               std::string_view value, std::string_view otherSection, std::string_view otherKey) {
    const std::string edited = platform::detail::EditedText(text, section, key, value);
    const std::optional<std::string_view> read = platform::detail::FindValue(edited, section, key);
    FUZZ_CHECK(read && *read == TrimBlanks(value));

    // A value there is replaced in place; otherwise the text is kept whole, and the new key's
    // line (with a section's, and the line end an unterminated last line lacked) goes in at
    // one place.
    if (const auto old = platform::detail::FindValue(text, section, key)) {
        const auto begin = static_cast<std::size_t>(old->data() - text.data());
        std::string expected(text.substr(0, begin));
        expected.append(value);
        expected.append(text.substr(begin + old->size()));
        FUZZ_CHECK(edited == expected);
    } else {
        FUZZ_CHECK(edited.size() > text.size());
        std::size_t prefix = 0;
        while (prefix < text.size() && text[prefix] == edited[prefix])
            ++prefix;
        FUZZ_CHECK(edited.compare(edited.size() - (text.size() - prefix), std::string::npos,
                                  text.substr(prefix)) == 0);
    }

    if (IsName(otherSection) && IsName(otherKey) &&
        !(SameAsciiName(otherSection, section) && SameAsciiName(otherKey, key))) {
        FUZZ_CHECK(platform::detail::FindValue(edited, otherSection, otherKey) ==
                   platform::detail::FindValue(text, otherSection, otherKey));
    }
}

// The word a value names, read independently: a sign, then up to a few digits.
std::optional<std::uint16_t> WordOf(std::string_view text) {
    std::size_t at = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
    if (at == text.size()) return std::nullopt;
    long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
        value = value * 10 + (text[at] - '0');
        if (value > 65535 + 1) return std::nullopt;
    }
    if (text[0] == '-') value = -value;
    if (value < -32768 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzz::Text(data, size);
    const std::string_view section = fuzz::NextField(rest);
    const std::string_view key = fuzz::NextField(rest);
    const std::string_view value = fuzz::NextField(rest);
    const std::string_view otherSection = fuzz::NextField(rest);
    const std::string_view otherKey = fuzz::NextField(rest);
    const std::string_view text = rest;

    if (IsName(section) && IsName(key)) {
        // A value found is the file's own bytes.
        if (const auto found = platform::detail::FindValue(text, section, key)) {
            FUZZ_CHECK(found->data() >= text.data() &&
                       found->data() + found->size() <= text.data() + text.size());
            FUZZ_CHECK(TrimBlanks(*found) == *found);
        }
        if (platform::detail::ReadsBackAsWritten(section, key, value)) {
            CheckEdit(text, section, key, value, otherSection, otherKey);
        }
    }
    FUZZ_CHECK(platform::detail::ParseWord(value) == WordOf(value));
    return 0;
}
