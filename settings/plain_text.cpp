// Telling plain UTF-8 text from what a settings file should not hold.
#include "settings/plain_text.h"

#include "platform/base/utf8.h"

namespace vancal {

bool IsPlainUtf8(std::string_view text) noexcept {
    while (!text.empty()) {
        const platform::Utf8Character character = platform::DecodeUtf8(text);
        // Malformed sequences, overlong forms, surrogates and code points past Unicode's are
        // not text.
        if (character.length == 0) return false;
        if (character.codePoint < 0x20 || character.codePoint == 0x7F) return false;
        text.remove_prefix(character.length);
    }
    return true;
}

}  // namespace vancal
