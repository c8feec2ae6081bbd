// The savers' shared password as an Argon2id hash string under its key in the profile file.
#include "platform/scrnsave/password_store.h"

#include <sodium.h>

#include <cstring>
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

// An Argon2id hash string as crypto_pwhash_str makes it; libsodium parses its parameters.
bool IsArgon2idHash(std::string_view value) {
    constexpr std::string_view Prefix = crypto_pwhash_argon2id_STRPREFIX;
    return value.size() < PasswordHashSize && value.substr(0, Prefix.size()) == Prefix &&
           SodiumReady() &&
           crypto_pwhash_str_needs_rehash(value.data(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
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
    if (!IsArgon2idHash({value, static_cast<std::size_t>(length)})) return StoredPassword::NotAHash;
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

}  // namespace platform
