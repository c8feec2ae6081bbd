// Run-time conversion between code page 1256 and UTF-8 / UTF-16.
#include "platform/base/cp1256.h"

namespace platform {
namespace {

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {  // every character of the code page lies in the Basic Multilingual Plane
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

char EncodeOne(char32_t codePoint) {
    const int byte = Cp1256ByteOf(codePoint);
    return byte < 0 ? Cp1256Replacement : static_cast<char>(byte);
}

// Length of the well-formed UTF-8 sequence at the start of `rest` and its code point;
// 0 when the sequence is malformed (bad lead, missing or bad continuation, overlong form,
// surrogate, or beyond U+10FFFF).
std::size_t DecodeUtf8(std::string_view rest, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(rest[0]);
    std::size_t length;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (rest.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(rest[i]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF) return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    return length;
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
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(utf8, codePoint);
        if (length == 0) {  // one replacement per byte of a malformed sequence
            out += Cp1256Replacement;
            utf8.remove_prefix(1);
            continue;
        }
        out += EncodeOne(codePoint);
        utf8.remove_prefix(length);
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
