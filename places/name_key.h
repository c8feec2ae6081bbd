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

// Whether `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace places
