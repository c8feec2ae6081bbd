// The UTF-8 decoder and encoder that every conversion and check of the tree shares.
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Every Unicode scalar value is written in the shortest form its size allows and read back
// whole, from a single byte up to the four-byte forms beyond the Basic Multilingual Plane.
TEST(Utf8, EveryCharacterReadsBackAsWritten) {
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;
        std::string text;
        AppendUtf8(text, codePoint);
        const std::size_t expected = codePoint < 0x80      ? 1
                                     : codePoint < 0x800   ? 2
                                     : codePoint < 0x10000 ? 3
                                                           : 4;
        ASSERT_EQ(text.size(), expected) << std::hex << static_cast<unsigned>(codePoint);
        const Utf8Character character = DecodeUtf8(text + "x");
        ASSERT_EQ(character.length, expected) << std::hex << static_cast<unsigned>(codePoint);
        ASSERT_EQ(character.codePoint, codePoint);
    }
}

TEST(Utf8, AnEmptyTextHoldsNoCharacter) {
    EXPECT_EQ(DecodeUtf8(std::string_view()).length, 0u);
}

// The literals of the code page texts are read with the same decoder when they compile.
static_assert(DecodeUtf8(std::u8string_view(u8"ع")).codePoint == 0x0639);
static_assert(DecodeUtf8(std::u8string_view(u8"ع")).length == 2);
static_assert(DecodeUtf8(std::u8string_view(u8"\xD8")).length == 0);

}  // namespace
}  // namespace platform
