// The savers' shared password as an Argon2id hash string under its key in the profile file.
#include "platform/scrnsave/password_store.h"

#include <sodium.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/base/profile.h"

namespace platform::detail {
namespace {

static_assert(PasswordHashSize == crypto_pwhash_STRBYTES);

// Where the hash lives: the file, section and key that the program's strings name.
struct PasswordPlace {
    char file[13]{}, section[22]{}, key[16]{};
};
PasswordPlace PlaceOfPassword() {
    PasswordPlace place;
    LoadString(screenSaver.instance, IdsProfileFile, place.file, sizeof place.file);
    LoadString(screenSaver.instance, IdsPasswordSectionName, place.section, sizeof place.section);
    LoadString(screenSaver.instance, IdsPasswordKeyName, place.key, sizeof place.key);
    return place;
}

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The cost parameters at the head of an Argon2id hash string, "$argon2id$v=19$m=M,t=T,p=P$".
struct HashCost {
    std::uint64_t memoryKiB = 0, passes = 0, lanes = 0;
};

// A decimal number of up to ten digits, without a leading zero, at the front of `text`,
// which loses it. Ten digits hold every 32-bit value, and no more is needed to see one past
// the bounds.
std::optional<std::uint64_t> TakeNumber(std::string_view& text) {
    std::size_t digits = 0;
    std::uint64_t value = 0;
    while (digits < text.size() && digits <= 10 && text[digits] >= '0' && text[digits] <= '9')
        value = value * 10 + static_cast<std::uint64_t>(text[digits++] - '0');
    if (digits == 0 || digits > 10 || (digits > 1 && text[0] == '0')) return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

bool TakeText(std::string_view& text, std::string_view expected) {
    if (text.substr(0, expected.size()) != expected) return false;
    text.remove_prefix(expected.size());
    return true;
}

// The cost of an Argon2id hash string of version 19, read strictly; nothing for any other head.
std::optional<HashCost> CostOf(std::string_view value) {
    std::optional<std::uint64_t> memory, passes, lanes;
    if (!TakeText(value, crypto_pwhash_argon2id_STRPREFIX) || !TakeText(value, "v=19$m=") ||
        !(memory = TakeNumber(value)) || !TakeText(value, ",t=") || !(passes = TakeNumber(value)) ||
        !TakeText(value, ",p=") || !(lanes = TakeNumber(value)) || !TakeText(value, "$"))
        return std::nullopt;
    return HashCost{*memory, *passes, *lanes};
}

// What StorePassword writes, and the most a stored hash may ask for.
constexpr std::uint64_t WrittenMemoryKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
constexpr std::uint64_t WrittenPasses = crypto_pwhash_OPSLIMIT_INTERACTIVE;

bool CostWithinBounds(const HashCost& cost) {
    return cost.lanes == 1 && cost.memoryKiB >= WrittenMemoryKiB &&
           cost.memoryKiB <= HashCostMargin * WrittenMemoryKiB && cost.passes >= WrittenPasses &&
           cost.passes <= HashCostMargin * WrittenPasses;
}

// What a stored value is: an Argon2id hash string as crypto_pwhash_str makes it, with a cost
// within bounds, whose salt and hash libsodium parses, and which the empty password does not
// match. The empty password is tried only on a hash within bounds, so it takes a second at most.
// `value` ends with a terminator, as libsodium reads it.
StoredPassword KindOf(std::string_view value) {
    const std::optional<HashCost> cost = CostOf(value);
    if (value.size() >= PasswordHashSize || !cost || !SodiumReady())
        return StoredPassword::NotAHash;
    if (!CostWithinBounds(*cost)) return StoredPassword::CostOutOfBounds;
    if (crypto_pwhash_str_needs_rehash(value.data(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE) == -1)
        return StoredPassword::NotAHash;
    if (crypto_pwhash_str_verify(value.data(), "", 0) == 0) return StoredPassword::OfNothing;
    return StoredPassword::Usable;
}

}  // namespace

StoredPassword ReadStoredPassword(char (&hash)[PasswordHashSize]) {
    hash[0] = 0;
    const PasswordPlace place = PlaceOfPassword();
    // Room for one byte more than a hash takes, so that a longer value is not cut into one.
    char value[PasswordHashSize + 1];
    const int length =
        GetPrivateProfileString(place.section, place.key, "", value, sizeof value, place.file);
    if (length == 0) {
        return ProfileFileReadable(place.file) ? StoredPassword::None : StoredPassword::Unreadable;
    }
    const StoredPassword kind = KindOf({value, static_cast<std::size_t>(length)});
    if (kind != StoredPassword::Usable) return kind;
    std::memcpy(hash, value, static_cast<std::size_t>(length) + 1);
    return StoredPassword::Usable;
}

bool StorePassword(const char* password) {
    if (password == nullptr || password[0] == 0 || !SodiumReady()) return false;
    char hash[PasswordHashSize];
    // The interactive limits: a fraction of a second, fine for a dialog and slow for a guesser.
    if (crypto_pwhash_str(hash, password, std::strlen(password), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    const PasswordPlace place = PlaceOfPassword();
    return WritePrivateProfileString(place.section, place.key, hash, place.file);
}

bool PasswordMatches(const char* hash, const char* password) {
    if (hash == nullptr || hash[0] == 0 || password == nullptr || !SodiumReady()) return false;
    return crypto_pwhash_str_verify(hash, password, std::strlen(password)) == 0;
}

}  // namespace platform::detail

namespace platform {

bool PasswordIsSet() {
    char hash[PasswordHashSize];
    return detail::ReadStoredPassword(hash) == detail::StoredPassword::Usable;
}

bool NoPasswordStored() {
    char hash[PasswordHashSize];
    return detail::IsNoPassword(detail::ReadStoredPassword(hash));
}

}  // namespace platform
