// Reads a gettext catalog: a header, two tables of (length, offset) pairs for the original
// texts and their translations, and the texts, every offset checked against the file's size.
#include "places/message_catalog.h"

#include <cstdint>

#include "places/name_key.h"

namespace places {
namespace {

constexpr std::uint32_t Magic = 0x950412de;
constexpr std::uint32_t SwappedMagic = 0xde120495;
constexpr std::size_t HeaderSize = 28;  // magic, revision, count, two table offsets, hash

// The catalog's words, in the byte order its magic number shows.
class Words {
  public:
    Words(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

    // The word at `offset`; false when it does not lie inside the file.
    bool At(std::uint64_t offset, std::uint32_t& word) const {
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return false;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
        word = swapped_ ? (std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 |
                           std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]})
                        : (std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 |
                           std::uint32_t{p[1]} << 8 | std::uint32_t{p[0]});
        return true;
    }

    // The text that the table entry at `entry` describes; false when it does not lie inside
    // the file.
    bool Text(std::uint64_t entry, std::string_view& text) const {
        std::uint32_t length = 0, offset = 0;
        if (!At(entry, length) || !At(entry + 4, offset)) return false;
        // The text ends with a NUL byte that its length does not count.
        if (offset > bytes_.size() || bytes_.size() - offset <= length) return false;
        text = bytes_.substr(offset, length);
        return true;
    }

  private:
    std::string_view bytes_;
    bool swapped_;
};

}  // namespace

std::optional<MessageCatalog> MessageCatalog::Parse(std::string_view bytes, std::string& error) {
    std::uint32_t magic = 0;
    if (!Words(bytes, false).At(0, magic) || (magic != Magic && magic != SwappedMagic) ||
        bytes.size() < HeaderSize) {
        error = "not a message catalog";
        return std::nullopt;
    }
    const Words words(bytes, magic == SwappedMagic);
    std::uint32_t revision = 0, count = 0, originals = 0, translated = 0;
    words.At(4, revision);
    words.At(8, count);
    words.At(12, originals);
    words.At(16, translated);
    if (revision >> 16 > 1) {
        error = "a message catalog of an unknown revision";
        return std::nullopt;
    }
    MessageCatalog catalog;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!words.Text(originals + i * 8, original) ||
            !words.Text(translated + i * 8, translation)) {
            error = "message " + std::to_string(i) + " lies outside the file: truncated?";
            return std::nullopt;
        }
        // A plural's forms follow one another, NUL-separated: the first form is kept.
        original = original.substr(0, original.find('\0'));
        translation = translation.substr(0, translation.find('\0'));
        if (!IsUtf8(original) || !IsUtf8(translation)) {
            error = "message " + std::to_string(i) + " is not UTF-8";
            return std::nullopt;
        }
        if (!original.empty() && !translation.empty())
            catalog.translations_.emplace(original, translation);
    }
    return catalog;
}

std::string_view MessageCatalog::Translate(std::string_view context, std::string_view id) const {
    std::string key;
    if (!context.empty()) {
        key.reserve(context.size() + 1 + id.size());
        key.append(context);
        key += '\x04';  // gettext's separator of a context and its message
    }
    key.append(id);
    const auto found = translations_.find(key);
    return found == translations_.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace places
