// The programs' own words in the user's language, through gettext. The code writes English,
// the catalogues in po/ hold the other languages (one file each), and Arabic, the product's
// own language, stands in for every language that has no catalogue: a user whose language
// is neither English nor one with a catalogue reads Arabic, as does one who names none.
#pragma once

#include <string>
#include <string_view>

namespace vancal {

inline constexpr const char* TextDomain = "vancal";

// Chooses the language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, and binds the catalogues:
// those beside the program (the build tree's), else those of the tree it is installed in,
// else the system's. Call it once, after anything that sets the locale (Qt's application
// does), and before the first Tr.
void StartTranslation();

// The language list that StartTranslation gives gettext, from the values of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG (null when unset): the languages asked for up to English, which the
// code writes, and Arabic after them when none is English: "fr:ar", "en_GB", "ar".
std::string LanguageList(const char* language, const char* all, const char* messages,
                         const char* lang);

// `english` in the user's language.
const char* Tr(const char* english);
std::string Tr(std::string_view english);

// Marks a text kept in a table, to be shown through Tr where it is written.
constexpr std::string_view TrLater(std::string_view english) {
    return english;
}

// The text that goes with the number `n`: `one` and `many` in English, and as many forms as
// the catalogue's language has ("%d" stands for the number; the caller fills it).
const char* TrCount(const char* one, const char* many, unsigned long n);

// Whether the texts read right to left, as the catalogue in use says.
bool TextsRightToLeft();

}  // namespace vancal
