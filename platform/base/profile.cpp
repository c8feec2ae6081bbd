// Profile files: the calls' arguments, reading a profile file, and the locked, atomic
// replacement of the file under the writes. The text itself is profile_text's.
#include "platform/base/profile.h"

#include "platform/base/file_lock.h"
#include "platform/base/profile_text.h"
#include "platform/base/strings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* UserProfileName = "win.ini";

// Symbolic links followed from the profile's name to the file a write replaces; a longer
// chain is taken for a loop.
constexpr int MaxLinkHops = 40;

// The largest profile file that is read: a thousand times a large settings file, which holds
// a few kilobytes, and small enough that reading it costs little. A larger file in the
// profile's place (a sparse one of gigabytes, say) is refused without being loaded.
constexpr std::size_t MaxProfileSize = std::size_t{4} << 20;

// Why the last write failed, as an errno value; 0 after one that succeeded.
thread_local int lastWriteError = 0;

// Notes the reason a write fails, errno unless told, and fails.
bool Failed(int error = errno) {
    lastWriteError = error != 0 ? error : EIO;
    return false;
}

// ---------------------------------------------------------------------------------------
// Arguments

bool IsBareFileName(const char* name) {
    if (name == nullptr) return false;
    const std::string_view text(name);
    return !text.empty() && text.find('/') == text.npos && text != "." && text != "..";
}

// A section or key name without its blanks; nothing when none is left.
std::optional<std::string_view> NameArgument(const char* name) {
    if (name == nullptr) return std::nullopt;
    const std::string_view trimmed = detail::TrimBlanks(name);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

// ---------------------------------------------------------------------------------------
// Files

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

    // Linux releases the descriptor even when close fails, so it is never retried.
    bool Close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

  private:
    int fd_;
};

enum class ReadResult { Read, Missing, Failed };

// Reads all of a descriptor's bytes, whatever they are, retrying interrupted reads. Fails
// once there are more than MaxProfileSize, as when the file grew after its size was taken.
bool ReadAll(int fd, std::size_t sizeHint, std::string& out) {
    constexpr std::size_t Limit = MaxProfileSize + 1;  // bytes enough to see a file too large
    errno = 0;
    out.clear();
    out.resize(std::min(std::max<std::size_t>(sizeHint + 1, 4096), Limit));
    std::size_t used = 0;
    for (;;) {
        if (used == out.size()) {
            if (used == Limit) return false;
            out.resize(std::min(out.size() * 2, Limit));
        }
        const ssize_t got = ::read(fd, out.data() + used, out.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    out.resize(used);
    return true;
}

// Reads a profile file whole, opened with `openFlags` added. A missing file is not a
// failure; anything that is not a regular file is, and so are a file larger than
// MaxProfileSize and a file that cannot be opened or read. `info` receives the file's status
// when it is read.
ReadResult ReadProfileFile(const fs::path& path, int openFlags, std::string& text,
                           struct stat* info) {
    // O_NONBLOCK keeps a FIFO in the profile's place from stopping the program; it does
    // nothing to a regular file.
    FileDescriptor file(
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | openFlags));
    if (!file.valid()) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return ReadResult::Failed;
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return ReadResult::Failed;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > MaxProfileSize) {
        errno = EFBIG;
        return ReadResult::Failed;
    }
    if (!ReadAll(file.get(), static_cast<std::size_t>(status.st_size), text)) {
        if (errno == 0) errno = EFBIG;
        return ReadResult::Failed;
    }
    if (info != nullptr) *info = status;
    return ReadResult::Read;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t wrote = ::write(fd, data.data(), data.size());
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (wrote == 0) {  // no progress and no error: give up rather than spin
            errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// Creates the directory and its missing parents, each readable by its owner only.
bool MakeDirectories(const fs::path& directory) {
    fs::path partial;
    for (const fs::path& part : directory) {
        if (part.empty()) continue;  // what a trailing '/' leaves
        partial /= part;
        struct stat status {};
        if (::stat(partial.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) return Failed(ENOTDIR);
            continue;
        }
        if (::mkdir(partial.c_str(), 0700) == 0) {
            ::chmod(partial.c_str(), 0700);  // the process's umask may have taken bits away
        } else if (errno != EEXIST) {
            return Failed();
        }
    }
    return true;
}

// The file a write replaces: the profile path itself, or the end of its chain of symbolic
// links, so that the new file is renamed over the link's target and the link stays a link.
struct WriteTarget {
    fs::path path;  // not a link, or missing
    bool throughLink = false;
};

// Nothing for a chain that loops or holds a link of another user's: links are followed only
// where the writer made them, so that a privileged writer given another user's directory
// replaces no file of its own that a link there names.
std::optional<WriteTarget> FindWriteTarget(fs::path path) {
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT) return std::nullopt;
            return WriteTarget{path, hop > 0};
        }
        if (!S_ISLNK(status.st_mode)) return WriteTarget{path, hop > 0};
        if (status.st_uid != ::geteuid()) return std::nullopt;
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

// Whether the user may write the file, as its permission bits and access lists say. Root may
// write any file, so for root the owner's write bit decides: a file made read-only stays as
// it is for root as for its owner.
bool MayWrite(const fs::path& path, const struct stat& status) {
    if (::geteuid() == 0) return (status.st_mode & S_IWUSR) != 0 || Failed(EACCES);
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || Failed();
}

// How long a write waits for another program's lock before it fails with EWOULDBLOCK. A
// writer holds it for a few milliseconds, and even on a busy machine with several writers
// queued a turn comes far sooner; a program that holds the lock for good is still reported
// before a dialog seems frozen.
constexpr std::chrono::seconds LockWait{5};

bool LockExclusive(int fd) {
    return LockExclusiveWithin(fd, LockWait) || Failed();
}

// A temporary file that is removed unless it has been renamed into place.
class TemporaryFile {
  public:
    explicit TemporaryFile(const fs::path& target)
        : path_(
              (target.parent_path() / ("." + target.filename().string() + ".tmp.XXXXXX")).string()),
          file_(::mkostemp(path_.data(), O_CLOEXEC)),
          created_(file_.valid()) {}
    ~TemporaryFile() {
        file_.Close();
        if (!renamed_ && created_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool valid() const { return created_; }
    int fd() const { return file_.get(); }
    bool Close() { return file_.Close(); }
    bool RenameTo(const fs::path& target) {
        renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
        return renamed_;
    }

  private:
    std::string path_;
    FileDescriptor file_;
    bool created_ = false;
    bool renamed_ = false;
};

// Replaces `target` with `text`: a synced temporary beside it, renamed over it. The new
// file is its owner's only, whatever the old one's bits: the savers' password hash lives in
// a profile file, and a hash that others may read can be guessed at offline. As far as this
// process may set them, an existing file's owner and group pass to the new one.
bool ReplaceFile(const fs::path& target, std::string_view text, const struct stat* existing) {
    TemporaryFile temporary(target);
    if (!temporary.valid()) return Failed();
    if (::fchmod(temporary.fd(), 0600) != 0) return Failed();
    if (existing != nullptr &&
        (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())) {
        if (::fchown(temporary.fd(), existing->st_uid, existing->st_gid) != 0) {
            // Only a privileged process may give a file away; others keep it as their own.
        }
    }
    if (!WriteAll(temporary.fd(), text)) return Failed();
    if (::fsync(temporary.fd()) != 0) return Failed();
    if (!temporary.Close()) return Failed();
    if (!temporary.RenameTo(target)) return Failed();
    // The rename itself reaches the disk with its directory; failing to sync that does not
    // undo the write that has been made.
    FileDescriptor directory(
        ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid()) ::fsync(directory.get());
    return true;
}

// ---------------------------------------------------------------------------------------
// The calls

// The value of a key, or nothing when the arguments are not valid or the value cannot be
// found. `text` holds the file's bytes that the result points into.
std::optional<std::string_view> ReadValue(const char* section, const char* key,
                                          const char* fileName, std::string& text) {
    const std::optional<std::string_view> sectionName = NameArgument(section);
    const std::optional<std::string_view> keyName = NameArgument(key);
    if (!sectionName || !keyName || !IsBareFileName(fileName)) return std::nullopt;
    const fs::path directory = ProfileDirectory();
    if (directory.empty()) return std::nullopt;
    if (ReadProfileFile(directory / fileName, 0, text, nullptr) != ReadResult::Read) {
        return std::nullopt;
    }
    return detail::FindValue(text, *sectionName, *keyName);
}

std::uint16_t ReadInt(const char* section, const char* key, int defaultValue,
                      const char* fileName) {
    const auto fallback = static_cast<std::uint16_t>(defaultValue);
    try {
        std::string text;
        const std::optional<std::string_view> value = ReadValue(section, key, fileName, text);
        if (!value) return fallback;
        return detail::ParseWord(*value).value_or(fallback);
    } catch (...) {
        return fallback;
    }
}

int ReadString(const char* section, const char* key, const char* defaultValue, char* buffer,
               int size, const char* fileName) {
    const std::string_view fallback = defaultValue != nullptr ? defaultValue : "";
    if (buffer == nullptr || size <= 0) return 0;
    try {
        std::string text;
        const std::optional<std::string_view> value = ReadValue(section, key, fileName, text);
        return CopyToBuffer(value.value_or(fallback), buffer, size);
    } catch (...) {
        return CopyToBuffer(fallback, buffer, size);
    }
}

bool Write(const char* section, std::span<const ProfileEntry> entries, const char* fileName) {
    const std::optional<std::string_view> sectionName = NameArgument(section);
    if (!sectionName || !IsBareFileName(fileName)) return Failed(EINVAL);
    std::vector<std::string_view> keyNames;
    keyNames.reserve(entries.size());
    for (const ProfileEntry& entry : entries) {
        const std::optional<std::string_view> keyName = NameArgument(entry.key.c_str());
        if (!keyName || entry.key.find('\0') != std::string::npos ||
            entry.value.find('\0') != std::string::npos ||
            !detail::ReadsBackAsWritten(*sectionName, *keyName, entry.value))
            return Failed(EINVAL);
        keyNames.push_back(*keyName);
    }
    if (entries.empty()) return true;
    const fs::path directory = ProfileDirectory();
    if (directory.empty()) return Failed(ENOENT);
    if (!MakeDirectories(directory)) return false;

    // The lock covers the whole read-modify-write, so a writer always edits the text the
    // previous one left. It is released when its descriptor closes.
    const fs::path lockPath = directory / ("." + std::string(fileName) + ".lock");
    FileDescriptor lock(
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600));
    if (!lock.valid()) return Failed();
    if (!LockExclusive(lock.get())) return false;

    const std::optional<WriteTarget> target = FindWriteTarget(directory / fileName);
    if (!target) return Failed(ELOOP);
    std::string text;
    struct stat existing {};
    // The end of the chain must still be no link when it is opened.
    const ReadResult read = ReadProfileFile(target->path, O_NOFOLLOW, text, &existing);
    if (read == ReadResult::Failed) return Failed();
    // A link leads only to a regular file of the writer's own: not to one still to be made,
    // wherever a dangling link points, nor to another user's.
    if (target->throughLink && (read == ReadResult::Missing || existing.st_uid != ::geteuid())) {
        return Failed(EACCES);
    }
    if (read == ReadResult::Read && !MayWrite(target->path, existing)) return false;
    // Every key is set in the text before the file is replaced once, so that no failure can
    // leave some of them stored and the rest not.
    std::string edited = text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        edited = detail::EditedText(edited, *sectionName, keyNames[i], entries[i].value);
        if (edited.size() > MaxProfileSize) return Failed(EFBIG);  // it would not be read again
    }
    if (read == ReadResult::Read && edited == text) return true;
    return ReplaceFile(target->path, edited, read == ReadResult::Read ? &existing : nullptr);
}

}  // namespace

fs::path ProfileDirectory() noexcept {
    try {
        if (const char* dir = std::getenv("VANCAL_CONFIG_DIR"); dir != nullptr && *dir != '\0') {
            return fs::path(dir);
        }
        if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
            return fs::path(xdg) / "vancal";
        }
        if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
            return fs::path(home) / ".config" / "vancal";
        }
    } catch (...) {
    }
    return {};
}

bool ProfileFileReadable(const char* fileName) noexcept {
    try {
        if (!IsBareFileName(fileName)) return false;
        const fs::path directory = ProfileDirectory();
        if (directory.empty()) return false;
        std::string text;
        return ReadProfileFile(directory / fileName, 0, text, nullptr) != ReadResult::Failed;
    } catch (...) {
        return false;
    }
}

std::uint16_t GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                                   const char* fileName) noexcept {
    return ReadInt(section, key, defaultValue, fileName);
}

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* fileName) noexcept {
    return ReadString(section, key, defaultValue, buffer, size, fileName);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) noexcept {
    try {
        lastWriteError = 0;
        if (key == nullptr || value == nullptr) return Failed(EINVAL);
        const ProfileEntry entry{key, value};
        return Write(section, {&entry, 1}, fileName);
    } catch (...) {
        return Failed(ENOMEM);
    }
}

bool WritePrivateProfileKeys(const char* section, std::span<const ProfileEntry> entries,
                             const char* fileName) noexcept {
    try {
        lastWriteError = 0;
        return Write(section, entries, fileName);
    } catch (...) {
        return Failed(ENOMEM);
    }
}

int ProfileWriteError() noexcept {
    return lastWriteError;
}

std::uint16_t GetProfileInt(const char* section, const char* key, int defaultValue) noexcept {
    return ReadInt(section, key, defaultValue, UserProfileName);
}

int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size) noexcept {
    return ReadString(section, key, defaultValue, buffer, size, UserProfileName);
}

}  // namespace platform
