// Code page 1256 and Unicode. Every byte of the code page stands for a character, so its
// texts go to UTF-8 and UTF-16 and back unchanged; a Unicode text comes back from the code
// page unchanged exactly when each of its characters has a byte, and otherwise each
// character without one, each byte of a malformed sequence and each unpaired surrogate is
// one replacement byte in its place.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/base/cp1256.h"

namespace {

void CheckFromUtf8(std::string_view utf8) {
    const std::string bytes = platform::Utf8ToCp1256(utf8);
    std::size_t at = 0, out = 0;
    while (at < utf8.size()) {
        const platform::Utf8Character character = platform::DecodeUtf8(utf8.substr(at));
        FUZZ_CHECK(out < bytes.size());
        const int byte = character.length == 0 ? -1 : platform::Cp1256ByteOf(character.codePoint);
        if (byte < 0) {
            FUZZ_CHECK(bytes[out] == platform::Cp1256Replacement);
        } else {
            FUZZ_CHECK(static_cast<unsigned char>(bytes[out]) == byte);
            FUZZ_CHECK(platform::Cp1256ToUtf8(bytes.substr(out, 1)) ==
                       utf8.substr(at, character.length));
        }
        at += character.length == 0 ? 1 : character.length;
        ++out;
    }
    FUZZ_CHECK(out == bytes.size());
}

void CheckFromUtf16(std::u16string_view utf16) {
    const std::string bytes = platform::Utf16ToCp1256(utf16);
    std::size_t out = 0;
    for (std::size_t i = 0; i < utf16.size(); ++i, ++out) {
        FUZZ_CHECK(out < bytes.size());
        const char16_t unit = utf16[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) ++i;
        const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
        const int byte = surrogate ? -1 : platform::Cp1256ByteOf(unit);
        if (byte < 0) {
            FUZZ_CHECK(bytes[out] == platform::Cp1256Replacement);
        } else {
            FUZZ_CHECK(static_cast<unsigned char>(bytes[out]) == byte);
            FUZZ_CHECK(platform::Cp1256ToUtf16(bytes.substr(out, 1)) == std::u16string(1, unit));
        }
    }
    FUZZ_CHECK(out == bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    // The input as code page 1256 bytes: there and back.
    const std::string utf8 = platform::Cp1256ToUtf8(text);
    FUZZ_CHECK(platform::Utf8ToCp1256(utf8) == text);
    std::string appended = "x";
    platform::AppendCp1256AsUtf8(appended, text);
    FUZZ_CHECK(appended == "x" + utf8);
    const std::u16string utf16 = platform::Cp1256ToUtf16(text);
    FUZZ_CHECK(utf16.size() == text.size());
    FUZZ_CHECK(platform::Utf16ToCp1256(utf16) == text);

    // The input as UTF-8, and as UTF-16 units (little-endian pairs of bytes).
    CheckFromUtf8(text);
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    CheckFromUtf16(units);
    return 0;
}
