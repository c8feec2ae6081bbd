// Profile files: `[section]` / `key=value` settings files in the platform's directory, read
// and written through the old desktop's profile calls.
//
// A profile file is a sequence of byte lines, each ended by LF, CRLF or the end of the file.
// Its texts are code page 1256 bytes and are never decoded: what a write stores and a read
// returns are the caller's bytes.
//
// - `[name]` starts a section; blanks (spaces and tabs) around the name are not part of it,
//   and any text after the `]` is ignored. A line that starts with `[` but has no `]` is an
//   ordinary line: it neither starts a section nor holds a key.
// - `key=value` holds a key of the current section; the key ends at the first `=`, and
//   blanks around the key and at both ends of the value are not part of them. Keys may hold
//   inner blanks ("Pause at bottom"), which must match exactly.
// - A UTF-8 byte-order mark (EF BB BF) at the start of the file is not part of its first
//   line; writes keep it where it is.
// - Lines whose first non-blank byte is `;` or `#` are comments. Lines before the first
//   section belong to no section and cannot be read.
// - Section and key names compare without regard to ASCII case; other bytes compare exactly.
//   The first section of a name and the first key of a name in it are the ones read and the
//   ones a write replaces.
//
// Every call reads the file once. Writes are atomic (a temporary file beside the target,
// synced, then renamed over it), serialised between processes by an exclusive lock on
// `.<fileName>.lock` in the platform's directory, and keep every other byte of the file. A
// write waits a bounded time for a lock another program holds, then fails.
// No call throws: a failure of any kind gives the default on reads and false on writes.
//
// What a write leaves alone, failing:
// - A file of more than 4 MiB (4194304 bytes), which is not a settings file: reads give the
//   defaults without loading it, and a write that would make a file larger fails too.
// - A file the user may not write. For root, whom permission bits do not stop, the owner's
//   write bit decides, so a file made read-only stays so.
// - A symbolic link, unless every link on the way is the writer's own and the last one ends
//   at a regular file of the writer's own; that file is replaced, and the links stay links.
//   A dangling link, a loop, or a link to a directory or to another user's file is not
//   followed. Reads follow any link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

// The platform's directory: $VANCAL_CONFIG_DIR if set and not empty, else
// $XDG_CONFIG_HOME/vancal if XDG_CONFIG_HOME is an absolute path, else $HOME/.config/vancal
// if HOME is set and not empty. Empty when none of them gives a directory.
std::filesystem::path ProfileDirectory() noexcept;

// The integer value of `key` in `section` of the profile file `fileName` (a bare file name
// such as "control.ini" in the platform's directory), as a 16-bit word: the value's text must
// be an optional sign and decimal digits in -32768..65535, whose low 16 bits are returned
// ("-110" and "65426" both give 0xFF92). `defaultValue`, cut to its low 16 bits, is returned
// when the arguments are not valid, the file cannot be read, the section or key is missing,
// or the value is not such a number.
std::uint16_t GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                                   const char* fileName) noexcept;

// Copies the value of `key` in `section` of `fileName`, or `defaultValue` (null meaning "")
// when it cannot be found, into `buffer`: at most size-1 bytes, then a terminating zero.
// Returns the number of bytes copied, without the terminator. A null buffer or a size of 0
// or less copies nothing, writes nothing and returns 0.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* fileName) noexcept;

// Whether the profile file `fileName` can be read as the reads above read it: true when it
// is read or does not exist (its keys then take their defaults), false when it is there but
// cannot be read (no permission, not a regular file, more than 4 MiB) or the arguments or the
// platform's directory are not valid. A read that gave its default can ask this to tell a
// missing key from a file it could not read.
bool ProfileFileReadable(const char* fileName) noexcept;

// Sets `key` in `section` of `fileName` to `value`, creating the directory (0700), the file,
// the section and the key as needed. The file a write leaves is its owner's only (0600),
// whatever the bits of the one it replaces. An existing value is replaced in place; a new
// key goes after the last key of its section; a new section goes at the end of the file.
// Returns false, and changes nothing, when the arguments are not valid, when the texts would
// not read back as written (a section holding `]` or a line break; a key holding `=` or a line
// break or starting with `[`, `;` or `#`; a value holding a line break), when the file is one
// a write leaves alone (above), or when it cannot be read or replaced. Blanks at the ends of
// a value are stored, but like any others they are not part of the value when it is read.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) noexcept;

// One key of a section and the value to set it to, for a write of several keys at once.
struct ProfileEntry {
    std::string key;
    std::string value;
};

// Sets each key of `entries` in `section` of `fileName` as WritePrivateProfileString would,
// in their order, but in one replacement of the file under one lock: afterwards the file holds
// every one of them, or, when the write fails, every byte it held before. One entry that
// WritePrivateProfileString would refuse refuses them all. No entries write nothing and succeed.
bool WritePrivateProfileKeys(const char* section, std::span<const ProfileEntry> entries,
                             const char* fileName) noexcept;

// Why the last WritePrivateProfileString or WritePrivateProfileKeys failed, as an errno value, or 0
// when it succeeded: EWOULDBLOCK when another program held the file's lock for the write's whole
// wait (about five seconds), EACCES, EPERM or EROFS for a file or folder that may not be
// written, EISDIR or ENOTDIR where a folder or a file stands in the way, ENOSPC or EDQUOT for a
// full disk, EFBIG for a file past the size cap, EINVAL for arguments that are not valid.
int ProfileWriteError() noexcept;

// The same reads on the user profile "win.ini" in the platform's directory.
std::uint16_t GetProfileInt(const char* section, const char* key, int defaultValue) noexcept;
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size) noexcept;

}  // namespace platform
