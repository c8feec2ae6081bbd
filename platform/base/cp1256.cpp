// Run-time conversion between code page 1256 and UTF-8 / UTF-16.
#include "platform/base/cp1256.h"

#include "platform/base/utf8.h"

namespace platform {
namespace {

char EncodeOne(char32_t codePoint) {
    const int byte = Cp1256ByteOf(codePoint);
    return byte < 0 ? Cp1256Replacement : static_cast<char>(byte);
}

}  // namespace

void AppendCp1256AsUtf8(std::string& out, std::string_view cp1256) {
    for (const char byte : cp1256)
        AppendUtf8(out, Cp1256CodePoint(static_cast<unsigned char>(byte)));
}

std::string Cp1256ToUtf8(std::string_view cp1256) {
    std::string out;
    out.reserve(cp1256.size() * 2);
    AppendCp1256AsUtf8(out, cp1256);
    return out;
}

std::u16string Cp1256ToUtf16(std::string_view cp1256) {
    std::u16string out;
    out.reserve(cp1256.size());
    for (const char byte : cp1256) {
        out += static_cast<char16_t>(Cp1256CodePoint(static_cast<unsigned char>(byte)));
    }
    return out;
}

std::string Utf8ToCp1256(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Character character = DecodeUtf8(utf8);
        if (character.length == 0) {  // one replacement per byte of a malformed sequence
            out += Cp1256Replacement;
            utf8.remove_prefix(1);
            continue;
        }
        out += EncodeOne(character.codePoint);
        utf8.remove_prefix(character.length);
    }
    return out;
}

std::string Utf16ToCp1256(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            ++i;  // a pair stands for a character beyond the code page
            out += Cp1256Replacement;
        } else if (high || low) {
            out += Cp1256Replacement;
        } else {
            out += EncodeOne(unit);
        }
    }
    return out;
}

}  // namespace platform
