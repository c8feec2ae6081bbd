// The savers' shared password, kept in the profile file as a salted slow hash (Argon2id),
// never as the password itself. Internal to the screen-saver library.
#pragma once

#include <cstdint>

#include "platform/scrnsave/scrnsave.h"

namespace platform::detail {

// What the profile file holds for the password.
enum class StoredPassword : std::uint8_t {
    None,             // no password: no key, or an empty value
    Usable,           // an Argon2id hash of a password that is not empty
    Unreadable,       // the profile file is there but cannot be read
    NotAHash,         // the value is no Argon2id hash
    CostOutOfBounds,  // a hash whose memory or passes lie outside what StorePassword writes
    OfNothing,        // a hash of the empty password, which an empty Enter would match: none
};

// The memory (in KiB) and the passes a stored hash may ask for: from what StorePassword
// writes up to four times that, so that checking a typed password takes at most about a
// second; a hash asking for more would keep the saver checking for minutes or hours.
inline constexpr std::uint64_t HashCostMargin = 4;

// Whether what is stored counts as no password at all, rather than one that cannot be used.
inline bool IsNoPassword(StoredPassword stored) {
    return stored == StoredPassword::None || stored == StoredPassword::OfNothing;
}

// Reads the stored password; `hash` holds it when it is usable and is empty otherwise.
StoredPassword ReadStoredPassword(char (&hash)[PasswordHashSize]);
// Stores the password's hash in place of the one stored. Returns false when it is empty or
// could not be hashed or written; the stored one is then unchanged.
bool StorePassword(const char* password);
// Whether the password is the one the hash was made of; never for an empty hash.
bool PasswordMatches(const char* hash, const char* password);

}  // namespace platform::detail
