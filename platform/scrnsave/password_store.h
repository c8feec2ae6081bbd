// The savers' shared password, kept in the profile file as a salted slow hash (Argon2id),
// never as the password itself. Internal to the screen-saver library.
#pragma once

namespace platform::detail {

// Whether a password is stored.
bool HasStoredPassword();
// Stores the password's hash in place of the one stored. Returns false when it could not be
// hashed or written; the stored one is then unchanged.
bool StorePassword(const char* password);
// Whether the password is the stored one. With none stored, only the empty password is.
bool IsStoredPassword(const char* password);

}  // namespace platform::detail
