// The savers' shared password as an Argon2id hash string under its key in the profile file.
#include "platform/scrnsave/password_store.h"

#include <sodium.h>

#include <cstring>

#include "platform/base/profile.h"
#include "platform/scrnsave/scrnsave.h"

namespace platform::detail {
namespace {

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

// The stored hash string; empty when none is stored.
bool StoredHash(char (&hash)[crypto_pwhash_STRBYTES]) {
    const PasswordPlace place = PlaceOfPassword();
    return GetPrivateProfileString(place.section, place.key, "", hash, sizeof hash, place.file) > 0;
}

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

bool HasStoredPassword() {
    char hash[crypto_pwhash_STRBYTES];
    return StoredHash(hash);
}

bool StorePassword(const char* password) {
    if (password == nullptr || !SodiumReady()) return false;
    char hash[crypto_pwhash_STRBYTES];
    // The interactive limits: a fraction of a second, fine for a dialog and slow for a guesser.
    if (crypto_pwhash_str(hash, password, std::strlen(password), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    const PasswordPlace place = PlaceOfPassword();
    return WritePrivateProfileString(place.section, place.key, hash, place.file);
}

bool IsStoredPassword(const char* password) {
    if (password == nullptr) return false;
    char hash[crypto_pwhash_STRBYTES];
    if (!StoredHash(hash)) return password[0] == 0;
    return SodiumReady() && crypto_pwhash_str_verify(hash, password, std::strlen(password)) == 0;
}

}  // namespace platform::detail

namespace platform {

bool PasswordIsSet() {
    return detail::HasStoredPassword();
}

}  // namespace platform
