// Place names folded for matching, over ICU's character properties and decompositions.
#include "places/name_key.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdint>

#include "platform/base/utf8.h"

namespace places {
namespace {

constexpr UChar32 Alef = 0x0627;
constexpr UChar32 Tatweel = 0x0640;

bool IsArabicBlock(UChar32 c) {
    return c >= 0x0600 && c <= 0x06FF;
}

// Fathatan to the wavy hamza below, and the superscript alef: the marks over and under the
// letters, which names are written with or without.
bool IsHaraka(UChar32 c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

// Alef with madda, with hamza above or below, and alef wasla are searched as a plain alef.
bool IsAlefForm(UChar32 c) {
    return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0671;
}

bool IsApostrophe(UChar32 c) {
    return c == 0x0027 || c == 0x0060 || c == 0x2018 || c == 0x2019 || c == 0x02BB || c == 0x02BC;
}

// The code point that starts at `i`, which moves past it; -1 for a byte that starts no
// well-formed sequence (an overlong form, a surrogate, a cut sequence), which is skipped.
UChar32 Next(std::string_view text, std::size_t& i) {
    const platform::Utf8Character character = platform::DecodeUtf8(text.substr(i));
    if (character.length == 0) {
        ++i;
        return -1;
    }
    i += character.length;
    return static_cast<UChar32>(character.codePoint);
}

// Adds one character of the name, already decomposed, to the key.
void AddFolded(std::string& key, UChar32 c) {
    if (c == Tatweel || IsHaraka(c) || IsApostrophe(c)) return;
    const auto category = static_cast<UCharCategory>(u_charType(c));
    if (category == U_NON_SPACING_MARK || category == U_FORMAT_CHAR) return;
    if (u_isUWhiteSpace(c) || u_ispunct(c) || category == U_CONTROL_CHAR) {
        if (!key.empty() && key.back() != ' ') key += ' ';
        return;
    }
    platform::AppendUtf8(
        key, static_cast<char32_t>(IsAlefForm(c) ? Alef : u_foldCase(c, U_FOLD_CASE_DEFAULT)));
}

}  // namespace

std::string NameKey(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    std::string key;
    key.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const UChar32 c = Next(utf8, i);
        if (c < 0) continue;
        icu::UnicodeString decomposed;
        // Arabic letters keep their own form: only the alef forms are folded, and the hamza
        // on waw and yeh stays.
        if (IsArabicBlock(c) || U_FAILURE(status) || !nfd->getDecomposition(c, decomposed)) {
            AddFolded(key, c);
            continue;
        }
        for (std::int32_t j = 0; j < decomposed.length(); j = decomposed.moveIndex32(j, 1))
            AddFolded(key, decomposed.char32At(j));
    }
    if (!key.empty() && key.back() == ' ') key.pop_back();
    return key;
}

std::string WithoutBidiControls(std::string_view utf8) {
    // In UTF-8 the controls are E2 80 AA to E2 80 AE and E2 81 A6 to E2 81 A9; E2 only ever
    // leads a sequence, so the three bytes cannot be the end of another character.
    const auto isControl = [utf8](std::size_t at) {
        if (utf8.size() - at < 3 || utf8[at] != '\xE2') return false;
        const auto second = static_cast<unsigned char>(utf8[at + 1]);
        const auto third = static_cast<unsigned char>(utf8[at + 2]);
        return (second == 0x80 && third >= 0xAA && third <= 0xAE) ||
               (second == 0x81 && third >= 0xA6 && third <= 0xA9);
    };
    std::string kept;
    kept.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (isControl(at)) {
            at += 2;
        } else {
            kept += utf8[at];
        }
    }
    return kept;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (Next(text, i) < 0) return false;
    }
    return true;
}

}  // namespace places
