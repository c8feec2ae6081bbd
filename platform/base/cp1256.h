// Texts in the Arabic code page 1256: compile-time constants from UTF-8 source text, and
// run-time conversion to and from Unicode for the places where texts leave the system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/utf8.h"

namespace platform {

// Unicode code points of the bytes 0x80 to 0xFF; bytes below 0x80 are ASCII.
// Every one of the 256 byte values stands for a character.
// clang-format off
inline constexpr char16_t Cp1256UpperHalf[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,  // 88
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,  // 98
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F,  // B8
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,  // C0
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,  // C8
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,  // D0
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,  // D8
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF,  // E8
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,  // F0
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,  // F8
};
// clang-format on

// The byte written for a character that code page 1256 cannot hold.
inline constexpr char Cp1256Replacement = '?';

// The code page 1256 byte of a code point, or -1 when the code page has none.
constexpr int Cp1256ByteOf(char32_t codePoint) {
    if (codePoint < 0x80) return static_cast<int>(codePoint);
    for (int i = 0; i < 128; ++i) {
        if (Cp1256UpperHalf[i] == codePoint) return 0x80 + i;
    }
    return -1;
}

constexpr char32_t Cp1256CodePoint(unsigned char byte) {
    return byte < 0x80 ? char32_t{byte} : char32_t{Cp1256UpperHalf[byte - 0x80]};
}

// A zero-terminated code page 1256 text in a fixed field of N bytes, zero-padded.
// Built only at compile time from a UTF-8 literal: `Cp1256Text<20> name{u8"..."}`, or with
// the size taken from the literal, `constexpr Cp1256Text title{u8"..."}`. A character with no
// code page 1256 byte, or a text that does not fit with its terminator, stops the build.
template <std::size_t N>
struct Cp1256Text {
    static_assert(N >= 1, "a text field holds at least its terminator");
    char bytes[N] = {};

    constexpr Cp1256Text() = default;

    template <std::size_t M>
    consteval Cp1256Text(const char8_t (&utf8)[M]) {  // NOLINT: implicit, so tables read plainly
        std::size_t length = 0;
        for (std::size_t at = 0; at + 1 < M && utf8[at] != 0;) {
            // The terminator is left out, so that a sequence it cuts is malformed.
            const Utf8Character character = DecodeUtf8(std::u8string_view(utf8 + at, M - 1 - at));
            if (character.length == 0) throw "malformed UTF-8 in a code page 1256 text";
            at += character.length;
            const int byte = Cp1256ByteOf(character.codePoint);
            if (byte < 0) throw "a character of this text has no code page 1256 byte";
            if (length + 1 >= N) throw "text does not fit its field";
            bytes[length++] = static_cast<char>(byte);
        }
    }

    constexpr const char* c_str() const { return bytes; }
    constexpr std::size_t size() const {
        std::size_t length = 0;
        while (length < N && bytes[length] != 0)
            ++length;
        return length;
    }
    constexpr std::string_view view() const { return {bytes, size()}; }
};

template <std::size_t M>
Cp1256Text(const char8_t (&)[M]) -> Cp1256Text<M>;

// Run-time decoding, for output: every byte becomes its character.
std::string Cp1256ToUtf8(std::string_view cp1256);
void AppendCp1256AsUtf8(std::string& out, std::string_view cp1256);
std::u16string Cp1256ToUtf16(std::string_view cp1256);

// Run-time encoding, for input: characters the code page cannot hold, malformed UTF-8 and
// unpaired surrogates each become one Cp1256Replacement byte.
std::string Utf8ToCp1256(std::string_view utf8);
std::string Utf16ToCp1256(std::u16string_view utf16);

}  // namespace platform
