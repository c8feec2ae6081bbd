// UTF-8 read and written one character at a time: the one decoder and encoder of the code
// page conversions (at compile time and at run time), the place names' keys and the stored
// place's checks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A character read from the start of a text, and how many bytes it took.
struct Utf8Character {
    char32_t codePoint;
    std::size_t length;  // 0 when the text starts with no well-formed character, else 1 to 4
};

namespace detail {

template <typename Char>
constexpr Utf8Character DecodeUtf8(std::basic_string_view<Char> text) noexcept {
    constexpr Utf8Character Malformed{0, 0};
    if (text.empty()) return Malformed;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t minimum = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07u;
    } else {  // a continuation byte, or a lead of only overlong or too large forms
        return Malformed;
    }
    if (text.size() < length) return Malformed;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0u) != 0x80u) return Malformed;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF) return Malformed;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return Malformed;
    return {codePoint, length};
}

}  // namespace detail

// The character at the start of `text`. A text that is empty or starts with a malformed
// sequence (a bad lead byte, a missing or bad continuation, an overlong form, a surrogate,
// a code point beyond U+10FFFF) gives length 0; a reader then skips one byte.
constexpr Utf8Character DecodeUtf8(std::string_view text) noexcept {
    return detail::DecodeUtf8(text);
}
// The same for a source literal, read at compile time.
constexpr Utf8Character DecodeUtf8(std::u8string_view text) noexcept {
    return detail::DecodeUtf8(text);
}

// Appends the code point's one to four bytes. The code point is not checked: a surrogate
// or one beyond U+10FFFF is the caller's to keep out.
inline void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace platform
