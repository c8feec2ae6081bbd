// The form in which place names are compared by a search.
#pragma once

#include <string>
#include <string_view>

namespace places {

// `utf8` folded for matching, as UTF-8: Latin letters case-folded and without accents;
// Arabic letters without harakat or tatweel and with every alef form made a plain alef;
// invisible marks and apostrophes dropped; other punctuation and runs of spaces made one
// space, none at either end. Bytes that are not UTF-8 are dropped.
std::string NameKey(std::string_view utf8);

// `utf8` without the controls that embed, override or isolate a run's direction (U+202A to
// U+202E, U+2066 to U+2069): no name or search needs them, and one left open turns the text
// after it around wherever it is shown, in a dialog, a settings file or a terminal. The
// marks of one direction (U+200E, U+200F, U+061C) stay: they move no more than the
// characters beside them, and the city database writes some Arabic names with one.
std::string WithoutBidiControls(std::string_view utf8);

// Whether `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace places
