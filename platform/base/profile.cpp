// Profile files: a byte-exact line scanner, the lookups and edits over it, and the locked,
// atomic file replacement under the writes.
#include "platform/base/profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* UserProfileName = "win.ini";

// Symbolic links followed from the profile's name to the file a write replaces; a longer
// chain is taken for a loop.
constexpr int MaxLinkHops = 40;

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Only ASCII letters fold: the code page's upper half has no case pairs the profile honours.
constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

// ---------------------------------------------------------------------------------------
// Lines

// One line as offsets into the file's bytes: [begin, contentEnd) is its text, and
// [contentEnd, end) its line end: "\n", "\r\n", or at the end of the file "\r" or nothing.
struct Line {
    std::size_t begin = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
};

// A UTF-8 byte-order mark that an editor may have put at the start of the file. It is not
// part of the first line, or it would hide a section header there; writes keep its bytes.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::size_t FirstLineStart(std::string_view text) {
    return text.substr(0, ByteOrderMark.size()) == ByteOrderMark ? ByteOrderMark.size() : 0;
}

// Walks the lines of a text in order, from after a leading byte-order mark; every later byte
// belongs to exactly one line.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : text_(text), at_(FirstLineStart(text)) {}

    bool Next(Line& line) {
        if (at_ >= text_.size()) return false;
        line.begin = at_;
        const void* newline = std::memchr(text_.data() + at_, '\n', text_.size() - at_);
        line.end =
            newline == nullptr
                ? text_.size()
                : static_cast<std::size_t>(static_cast<const char*>(newline) - text_.data()) + 1;
        line.contentEnd = line.end;
        if (newline != nullptr) --line.contentEnd;
        if (line.contentEnd > line.begin && text_[line.contentEnd - 1] == '\r') --line.contentEnd;
        at_ = line.end;
        return true;
    }

  private:
    std::string_view text_;
    std::size_t at_;
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;       // the section or key name, without blanks
    std::size_t valueBegin = 0;  // for a key: the value's bytes in the file, without blanks
    std::size_t valueEnd = 0;
};

ParsedLine ParseLine(std::string_view text, const Line& line) {
    ParsedLine parsed;
    std::size_t at = line.begin;
    while (at < line.contentEnd && IsBlank(text[at]))
        ++at;
    if (at == line.contentEnd) return parsed;
    const std::string_view content = text.substr(at, line.contentEnd - at);
    if (content[0] == ';' || content[0] == '#') return parsed;
    if (content[0] == '[') {
        const std::size_t close = content.find(']');
        if (close == content.npos) return parsed;  // no header: an ordinary line
        parsed.kind = LineKind::Section;
        parsed.name = Trim(content.substr(1, close - 1));
        return parsed;
    }
    const std::size_t equals = content.find('=');
    if (equals == content.npos) return parsed;
    parsed.name = Trim(content.substr(0, equals));
    if (parsed.name.empty()) return parsed;
    parsed.kind = LineKind::Key;
    parsed.valueBegin = at + equals + 1;
    parsed.valueEnd = line.contentEnd;
    while (parsed.valueBegin < parsed.valueEnd && IsBlank(text[parsed.valueBegin]))
        ++parsed.valueBegin;
    while (parsed.valueEnd > parsed.valueBegin && IsBlank(text[parsed.valueEnd - 1]))
        --parsed.valueEnd;
    return parsed;
}

// Where a key stands, or would go, in a profile's text.
struct KeyPlace {
    bool sectionFound = false;
    std::size_t insertAt = 0;  // end of the section's last key line, or of its header
    bool keyFound = false;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// One pass over the lines up to the end of the first section named `section`, stopping at the
// first key named `key` in it.
KeyPlace FindKey(std::string_view text, std::string_view section, std::string_view key) {
    KeyPlace place;
    bool inSection = false;
    LineCursor cursor(text);
    Line line;
    while (cursor.Next(line)) {
        const ParsedLine parsed = ParseLine(text, line);
        if (parsed.kind == LineKind::Section) {
            if (inSection) break;
            if (SameName(parsed.name, section)) {
                inSection = true;
                place.sectionFound = true;
                place.insertAt = line.end;
            }
            continue;
        }
        if (!inSection || parsed.kind != LineKind::Key) continue;
        place.insertAt = line.end;
        if (SameName(parsed.name, key)) {
            place.keyFound = true;
            place.valueBegin = parsed.valueBegin;
            place.valueEnd = parsed.valueEnd;
            break;
        }
    }
    return place;
}

// New lines follow the file's first line: CRLF if it ends so, else LF.
std::string_view LineEndStyle(std::string_view text) {
    const std::size_t newline = text.find('\n');
    return newline != text.npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

// What ends an unterminated last line before anything is added after it.
std::string_view MissingLineEnd(std::string_view before, std::string_view style) {
    if (before.size() == FirstLineStart(before) || before.back() == '\n') return {};
    if (before.back() == '\r') return "\n";  // a CRLF cut after its CR
    return style;
}

// The text with `key` of `section` set to `value`; every other byte stays as it was.
std::string EditedText(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value) {
    const KeyPlace place = FindKey(text, section, key);
    std::string out;
    if (place.keyFound) {
        out.reserve(text.size() - (place.valueEnd - place.valueBegin) + value.size());
        out.append(text.substr(0, place.valueBegin));
        out.append(value);
        out.append(text.substr(place.valueEnd));
        return out;
    }
    const std::string_view style = LineEndStyle(text);
    const std::size_t at = place.sectionFound ? place.insertAt : text.size();
    const std::string_view before = text.substr(0, at);
    const std::string_view lineEnd = MissingLineEnd(before, style);
    out.reserve(text.size() + lineEnd.size() + section.size() + key.size() + value.size() +
                3 * style.size() + 3);
    out.append(before);
    out.append(lineEnd);
    if (!place.sectionFound) {
        out += '[';
        out.append(section);
        out += ']';
        out.append(style);
    }
    out.append(key);
    out += '=';
    out.append(value);
    out.append(style);
    out.append(text.substr(at));
    return out;
}

// A value counts as a number only when its text is an optional sign and decimal digits and
// nothing else, in -32768..65535: a 16-bit word written either signed or unsigned, so both
// "-110" and "65426" name 0xFF92. Anything else, including digits followed by other text
// ("12abc") and numbers beyond a word, gives the caller's default: a damaged setting falls
// back to the program's own value instead of to some part of its text.
std::optional<std::uint16_t> ParseWord(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long magnitude = 0;  // [0, 65536]: it stops growing once it is out of range
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = std::min(magnitude * 10 + (c - '0'), 65536L);
    }
    if (negative ? magnitude > 32768 : magnitude > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(negative ? -magnitude : magnitude);
}

// ---------------------------------------------------------------------------------------
// Arguments

bool IsBareFileName(const char* name) {
    if (name == nullptr) return false;
    const std::string_view text(name);
    return !text.empty() && text.find('/') == text.npos && text != "." && text != "..";
}

std::optional<std::string_view> NameArgument(const char* name) {
    if (name == nullptr) return std::nullopt;
    const std::string_view trimmed = Trim(name);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

// Texts a write could not store so that they read back as themselves, or that would end the
// line they stand in and so add sections or keys of their own.
bool CanWriteSection(std::string_view section) {
    return section.find(']') == section.npos && !HasLineBreak(section);
}

bool CanWriteKey(std::string_view key) {
    return key.find('=') == key.npos && !HasLineBreak(key) && key[0] != '[' && key[0] != ';' &&
           key[0] != '#';
}

bool CanWriteValue(std::string_view value) {
    return !HasLineBreak(value);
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

// Reads all of a descriptor's bytes, whatever they are, retrying interrupted reads.
bool ReadAll(int fd, std::size_t sizeHint, std::string& out) {
    out.clear();
    out.resize(std::max<std::size_t>(sizeHint + 1, 4096));
    std::size_t used = 0;
    for (;;) {
        if (used == out.size()) out.resize(out.size() * 2);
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

// Reads a profile file whole. A missing file is not a failure; anything that is not a
// regular file is, and so is a file that cannot be opened or read. `info` receives the
// file's status when it is read.
ReadResult ReadProfileFile(const fs::path& path, std::string& text, struct stat* info) {
    // O_NONBLOCK keeps a FIFO in the profile's place from stopping the program; it does
    // nothing to a regular file.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.valid()) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return ReadResult::Failed;
    if (!ReadAll(file.get(), static_cast<std::size_t>(status.st_size), text)) {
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
        if (wrote == 0) return false;  // no progress and no error: give up rather than spin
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
            if (!S_ISDIR(status.st_mode)) return false;
            continue;
        }
        if (::mkdir(partial.c_str(), 0700) == 0) {
            ::chmod(partial.c_str(), 0700);  // the process's umask may have taken bits away
        } else if (errno != EEXIST) {
            return false;
        }
    }
    return true;
}

// The file a write replaces: the profile path itself, or the end of its chain of symbolic
// links, so that the new file is renamed over the link's target and the link stays a link.
// The end of a dangling link is a file still to be created.
std::optional<fs::path> WriteTarget(fs::path path) {
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            return errno == ENOENT ? std::optional<fs::path>(path) : std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) return path;
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

bool LockExclusive(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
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

// Replaces `target` with `text`: a synced temporary beside it, renamed over it. An existing
// file's permission bits, and as far as this process may set them its owner and group, pass
// to the new one; a new file is its owner's only.
bool ReplaceFile(const fs::path& target, std::string_view text, const struct stat* existing) {
    TemporaryFile temporary(target);
    if (!temporary.valid()) return false;
    const mode_t mode = existing != nullptr ? (existing->st_mode & 07777) : 0600;
    if (::fchmod(temporary.fd(), mode) != 0) return false;
    if (existing != nullptr &&
        (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())) {
        if (::fchown(temporary.fd(), existing->st_uid, existing->st_gid) != 0) {
            // Only a privileged process may give a file away; others keep it as their own.
        }
    }
    if (!WriteAll(temporary.fd(), text)) return false;
    if (::fsync(temporary.fd()) != 0) return false;
    if (!temporary.Close()) return false;
    if (!temporary.RenameTo(target)) return false;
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
    if (ReadProfileFile(directory / fileName, text, nullptr) != ReadResult::Read) {
        return std::nullopt;
    }
    const KeyPlace place = FindKey(text, *sectionName, *keyName);
    if (!place.keyFound) return std::nullopt;
    return std::string_view(text).substr(place.valueBegin, place.valueEnd - place.valueBegin);
}

int CopyOut(std::string_view text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

std::uint16_t ReadInt(const char* section, const char* key, int defaultValue,
                      const char* fileName) {
    const auto fallback = static_cast<std::uint16_t>(defaultValue);
    try {
        std::string text;
        const std::optional<std::string_view> value = ReadValue(section, key, fileName, text);
        if (!value) return fallback;
        return ParseWord(*value).value_or(fallback);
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
        return CopyOut(value.value_or(fallback), buffer, size);
    } catch (...) {
        return CopyOut(fallback, buffer, size);
    }
}

bool Write(const char* section, const char* key, const char* value, const char* fileName) {
    const std::optional<std::string_view> sectionName = NameArgument(section);
    const std::optional<std::string_view> keyName = NameArgument(key);
    if (!sectionName || !keyName || value == nullptr || !IsBareFileName(fileName)) return false;
    if (!CanWriteSection(*sectionName) || !CanWriteKey(*keyName) || !CanWriteValue(value)) {
        return false;
    }
    const fs::path directory = ProfileDirectory();
    if (directory.empty() || !MakeDirectories(directory)) return false;

    // The lock covers the whole read-modify-write, so a writer always edits the text the
    // previous one left. It is released when its descriptor closes.
    const fs::path lockPath = directory / ("." + std::string(fileName) + ".lock");
    FileDescriptor lock(
        ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600));
    if (!lock.valid() || !LockExclusive(lock.get())) return false;

    const std::optional<fs::path> target = WriteTarget(directory / fileName);
    if (!target) return false;
    std::string text;
    struct stat existing {};
    const ReadResult read = ReadProfileFile(*target, text, &existing);
    if (read == ReadResult::Failed) return false;
    const std::string edited = EditedText(text, *sectionName, *keyName, value);
    if (read == ReadResult::Read && edited == text) return true;
    return ReplaceFile(*target, edited, read == ReadResult::Read ? &existing : nullptr);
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
        return Write(section, key, value, fileName);
    } catch (...) {
        return false;
    }
}

std::uint16_t GetProfileInt(const char* section, const char* key, int defaultValue) noexcept {
    return ReadInt(section, key, defaultValue, UserProfileName);
}

int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size) noexcept {
    return ReadString(section, key, defaultValue, buffer, size, UserProfileName);
}

}  // namespace platform
