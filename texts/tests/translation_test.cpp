// The language list the programs give gettext.
#include "texts/translation.h"

#include <gtest/gtest.h>

namespace vancal {
namespace {

TEST(Translation, ArabicStandsForEveryLanguageBeforeEnglish) {
    const struct {
        const char *language, *all, *messages, *lang;
        const char* expected;
    } rows[] = {
        {nullptr, nullptr, nullptr, nullptr, "ar"},
        {nullptr, nullptr, nullptr, "C", "ar"},
        {nullptr, nullptr, nullptr, "POSIX", "ar"},
        {"", "", "", "C.UTF-8", "ar"},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", "fr_FR:ar"},
        {nullptr, nullptr, nullptr, "en_GB.UTF-8@euro", "en_GB"},
        {"de:fr", nullptr, nullptr, "en_US.UTF-8", "de:fr:ar"},
        // English is the code's own: what follows it is never needed.
        {"fr:en:ar", nullptr, nullptr, nullptr, "fr:en"},
        {"::en::", nullptr, nullptr, nullptr, "en"},
        {"C:en_US", nullptr, nullptr, nullptr, "en_US"},
        {nullptr, "en_US.UTF-8", "ar_SA.UTF-8", "ar_SA.UTF-8", "en_US"},
        {nullptr, nullptr, "ar_SA.UTF-8", "en_US.UTF-8", "ar_SA:ar"},
        // Not English, though it begins like it.
        {"eng:enx", nullptr, nullptr, nullptr, "eng:enx:ar"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(LanguageList(row.language, row.all, row.messages, row.lang), row.expected);
    }
}

}  // namespace
}  // namespace vancal
