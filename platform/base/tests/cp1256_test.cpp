// Code page 1256: compile-time texts, the full byte table, and conversion at the boundary.
#include "platform/base/cp1256.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>

namespace {

using platform::Cp1256Text;

// The first city of the saver's city table, stretched with tatweel.
constexpr Cp1256Text<15> Makkah{u8"مـــكـــة"};
// Three letters and two runs of three tatweels make 9 bytes; the size leaves out the zeros that
// fill the 15-byte field.
static_assert(Makkah.size() == 9);
static_assert(Makkah.bytes[1] == '\xDC' && Makkah.bytes[9] == 0 && Makkah.bytes[14] == 0);

constexpr Cp1256Text Mixed{u8"A1 ؟،ـ"};
// Three ASCII bytes, three characters of two UTF-8 bytes each and the terminator make 10, though
// the converted text takes only 6 bytes before its terminator.
static_assert(sizeof(Mixed.bytes) == 10);  // the literal's UTF-8 size bounds the field

std::string Bytes(std::initializer_list<unsigned char> values) {
    return std::string(values.begin(), values.end());
}

TEST(Cp1256Text, CompileTimeFormHoldsTheCodePageBytes) {
    EXPECT_EQ(Makkah.view(), Bytes({0xE3, 0xDC, 0xDC, 0xDC, 0xDF, 0xDC, 0xDC, 0xDC, 0xC9}));
    EXPECT_EQ(Mixed.view(), Bytes({'A', '1', ' ', 0xBF, 0xA1, 0xDC}));
    constexpr Cp1256Text<20> kasratan{u8"الإكليلٍ"};
    // The vowel mark at the end is a character of its own and takes the last byte, 0xF2.
    EXPECT_EQ(kasratan.view(), Bytes({0xC7, 0xE1, 0xC5, 0xDF, 0xE1, 0xED, 0xE1, 0xF2}));
    constexpr Cp1256Text<20> empty{u8""};
    EXPECT_EQ(empty.size(), 0u);
}

// glibc's own converter is an independent reading of the code page.
TEST(Cp1256Table, EveryByteMatchesTheSystemConverter) {
    // Naming the byte order keeps the converter from writing a byte-order mark ahead of the
    // character, so the four bytes land directly in a char32_t on a little-endian machine.
    iconv_t converter = iconv_open("UTF-32LE", "CP1256");
    if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP1256 in iconv";
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        char in = static_cast<char>(byte);
        char32_t out = 0;
        char* inPointer = &in;
        char* outPointer = reinterpret_cast<char*>(&out);
        // iconv moves the pointers and lowers the counts as it converts, so all four are set
        // afresh for each byte.
        std::size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft), std::size_t(-1));
        EXPECT_EQ(platform::Cp1256CodePoint(static_cast<unsigned char>(byte)), out);
    }
    iconv_close(converter);
}

TEST(Cp1256Table, AllBytesRoundTripThroughUtf8AndUtf16) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);

    std::set<char32_t> distinct;
    for (const char byte : all)
        distinct.insert(platform::Cp1256CodePoint(static_cast<unsigned char>(byte)));
    // Two bytes sharing a code point could not both survive the round trips below.
    EXPECT_EQ(distinct.size(), 256u);

    // The string carries its length, so the zero byte makes the trip with the other 255.
    EXPECT_EQ(platform::Utf8ToCp1256(platform::Cp1256ToUtf8(all)), all);
    EXPECT_EQ(platform::Utf16ToCp1256(platform::Cp1256ToUtf16(all)), all);
    EXPECT_EQ(platform::Cp1256ToUtf8(Makkah.view()), "مـــكـــة");
    EXPECT_EQ(platform::Cp1256ToUtf16(Makkah.view()), u"مـــكـــة");
}

TEST(Cp1256Encoder, WhatTheCodePageCannotHoldBecomesOneReplacementByte) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string expected;
    };
    // The row with an embedded zero passes its length of 3, since a string built from the bare
    // literal would end after the "a".
    const Case cases[] = {
        {"Cyrillic letter", "aЖb", "a?b"},
        {"character beyond the plane", "\xF0\x9F\x98\x80x", "?x"},
        {"lone continuation byte", "\x80z", "?z"},
        {"truncated sequence at the end", "\xD8", "?"},
        {"overlong form of a slash", "\xC0\xAF", "??"},
        {"encoded surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"embedded zero byte kept", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"Arabic with euro", "€ب", Bytes({0x80, 0xC8})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::Utf8ToCp1256(c.utf8), c.expected);
    }

    EXPECT_EQ(platform::Utf16ToCp1256(u"\xD83D\xDE00"), "?");  // a pair: one character
    // Built from a list because in a literal the "a" after \xD800 would be read as one more hex
    // digit.
    EXPECT_EQ(platform::Utf16ToCp1256(std::u16string{0xD800, u'a'}), "?a");  // unpaired high
    EXPECT_EQ(platform::Utf16ToCp1256(std::u16string{0xDC00}), "?");         // unpaired low
    EXPECT_EQ(platform::Utf16ToCp1256(u"ـ؟"), Bytes({0xDC, 0xBF}));
}

}  // namespace
