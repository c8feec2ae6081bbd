// The translation catalogue. The raw input is read as a catalogue: refused with a reason, or
// read. Its zero-ended fields are also written as a catalogue of pairs, an original and its
// translation, in the byte order the first byte chooses: such a file is read exactly when
// every text is UTF-8, and then gives each original its first translation.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "places/message_catalog.h"
#include "places/name_key.h"

namespace {

constexpr std::size_t MaxPairs = 8;

// The catalogue of `pairs` as msgfmt lays one out: the header, the two tables, the texts.
std::string CatalogOf(const std::vector<std::pair<std::string, std::string>>& pairs,
                      bool bigEndian) {
    std::string bytes;
    const auto word = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    const auto count = static_cast<std::uint32_t>(pairs.size());
    const std::uint32_t originals = 28, translations = originals + 8 * count;
    std::uint32_t text = translations + 8 * count;
    word(0x950412de);
    word(0);
    word(count);
    word(originals);
    word(translations);
    word(0);
    word(0);
    std::string texts;
    for (const bool translated : {false, true}) {
        for (const auto& [original, translation] : pairs) {
            const std::string& each = translated ? translation : original;
            word(static_cast<std::uint32_t>(each.size()));
            word(text);
            texts += each;
            texts += '\0';
            text += static_cast<std::uint32_t>(each.size() + 1);
        }
    }
    return bytes + texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw = fuzz::Text(data, size);
    std::string error;
    if (!places::MessageCatalog::Parse(raw, error)) FUZZ_CHECK(!error.empty());

    std::string_view rest = raw;
    const bool bigEndian = !rest.empty() && (rest[0] & 1) != 0;
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!rest.empty() && pairs.size() < MaxPairs) {
        std::string original(fuzz::NextField(rest));
        std::string translation(fuzz::NextField(rest));
        pairs.emplace_back(std::move(original), std::move(translation));
    }
    bool allUtf8 = true;
    std::map<std::string, std::string> expected;
    for (const auto& [original, translation] : pairs) {
        allUtf8 = allUtf8 && places::IsUtf8(original) && places::IsUtf8(translation);
        if (!original.empty() && !translation.empty()) expected.emplace(original, translation);
    }
    error.clear();
    const std::optional<places::MessageCatalog> catalog =
        places::MessageCatalog::Parse(CatalogOf(pairs, bigEndian), error);
    FUZZ_CHECK(catalog.has_value() == allUtf8);
    if (!catalog) {
        FUZZ_CHECK(error.find("UTF-8") != std::string::npos);
        return 0;
    }
    for (const auto& [original, translation] : pairs) {
        const auto found = expected.find(original);
        const std::string_view want =
            found == expected.end() ? std::string_view() : std::string_view(found->second);
        FUZZ_CHECK(catalog->Translate("", original) == want);
    }
    return 0;
}
