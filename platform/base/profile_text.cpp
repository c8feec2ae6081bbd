// The text of a profile file: a byte-exact line scanner, the lookup of a key and the edit
// that sets one.
#include "platform/base/profile_text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform::detail {
namespace {

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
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
        parsed.name = TrimBlanks(content.substr(1, close - 1));
        return parsed;
    }
    const std::size_t equals = content.find('=');
    if (equals == content.npos) return parsed;
    parsed.name = TrimBlanks(content.substr(0, equals));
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

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool ReadsBackAsWritten(std::string_view section, std::string_view key, std::string_view value) {
    return section.find(']') == section.npos && !HasLineBreak(section) &&
           key.find('=') == key.npos && !HasLineBreak(key) && key[0] != '[' && key[0] != ';' &&
           key[0] != '#' && !HasLineBreak(value);
}

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
    const KeyPlace place = FindKey(text, section, key);
    if (!place.keyFound) return std::nullopt;
    return text.substr(place.valueBegin, place.valueEnd - place.valueBegin);
}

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

}  // namespace platform::detail
