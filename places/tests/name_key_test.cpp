// Place names folded for search: pairs of spellings that must meet, and ones that must not.
#include "places/name_key.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NameKey, SpellingsOfOneNameMeet) {
    struct Case {
        const char* written;
        const char* searched;
    };
    const Case cases[] = {
        {"São Paulo", "sao paulo"},
        {"SÃO PAULO", "São Paulo"},
        {"Zürich", "zurich"},
        {"Al 'Arish", "al arish"},
        {"Ciudad Juárez", "ciudad  juarez "},
        {"Saint-Étienne", "saint etienne"},
        {"İstanbul", "istanbul"},
        {"الإسكندرية", "الاسكندرية"},
        {"أبو ظبي", "ابو ظبي"},
        {"آمل", "امل"},
        {"ٱلمدينة", "المدينة"},
        {"القاهرة", "القــاهرة"},
        {"القاهرة", "الْقَاهِرَة"},
        {"طريف\u200e\u200e", "طريف"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(places::NameKey(c.written), places::NameKey(c.searched));
        EXPECT_FALSE(places::NameKey(c.written).empty());
    }
}

TEST(NameKey, DistinctLettersStayDistinct) {
    struct Case {
        const char* one;
        const char* other;
    };
    const Case cases[] = {
        {"Riad", "Riyadh"},
        {"القاهرة", "القاهره"},  // teh marbuta is a letter, not a mark
        {"مسؤول", "مسوول"},      // so is the hamza on waw
        {"بور سعيد", "بورسعيد"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.one);
        EXPECT_NE(places::NameKey(c.one), places::NameKey(c.other));
    }
}

TEST(NameKey, BytesThatAreNotUtf8AreDropped) {
    EXPECT_EQ(places::NameKey("Ca\xffi\xc3ro"), "cairo");
    EXPECT_FALSE(places::IsUtf8("Ca\xffiro"));
    EXPECT_FALSE(places::IsUtf8("\xd8"));  // the first byte of an Arabic letter alone
    EXPECT_TRUE(places::IsUtf8("القاهرة Cairo"));
}

// The controls that embed, override or isolate a direction go, wherever they stand; the marks
// of one direction, the letters around them and a sequence cut short stay as they are.
TEST(WithoutBidiControls, DropsTheControlsOfARunsDirectionOnly) {
    struct Case {
        const char* given;
        const char* kept;
    };
    const Case cases[] = {
        {"\u202A\u202B\u202C\u202D\u202E", ""},
        {"\u2066\u2067\u2068\u2069", ""},
        {"Lon\u202Edon", "London"},
        {"\u2067القاهرة\u2069", "القاهرة"},
        {"\u200E\u200F\u061C\u2029\u206A", "\u200E\u200F\u061C\u2029\u206A"},
        {"\u2026 \u20AC", "\u2026 \u20AC"},  // other characters that start with E2
        {"a\xE2\x80", "a\xE2\x80"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(places::WithoutBidiControls(c.given), c.kept);
    }
}

}  // namespace
