// Time zones from the system's tz database: the TZif files (RFC 8536) under /usr/share/zoneinfo,
// or under $TZDIR. GCC 12's library has no chrono zones. A file is untrusted input: whatever
// is short, oversized or inconsistent makes the zone unknown.
#include "prayer/world/zone.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>
#include <vector>

namespace world {

namespace {

constexpr const char* ZoneInfoDir = "/usr/share/zoneinfo";
constexpr std::size_t MaxFileSize = 1 << 16;   // the largest zone file is under 4 KiB
constexpr std::int64_t TableEnd = 7258118400;  // 2200-01-01: the table's end
constexpr std::int64_t DaySeconds = 86400;
constexpr std::int32_t MaxOffset = 26 * 3600;     // beyond any UT offset a zone has had
constexpr std::int32_t MaxRuleTime = 167 * 3600;  // RFC 8536's limit for a rule's time

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The Gregorian year holding a day counted from 1970-01-01.
std::int64_t YearOfDay(std::int64_t days) {
    std::int64_t year = 1970 + days / 366;
    while (DaysFromCivil(year + 1, 1, 1) <= days)
        ++year;
    while (DaysFromCivil(year, 1, 1) > days)
        --year;
    return year;
}

bool IsLeap(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int MonthLength(std::int64_t year, int month) {
    constexpr std::array<int, 12> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : lengths[static_cast<std::size_t>(month - 1)];
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// The day a change of time falls on: `Jn` (1-365, February 29 never counted), `n` (0-365,
// counted), or `Mm.w.d` (weekday d of the w-th week of month m, 5 the last).
struct DateRule {
    enum class Kind { Julian, ZeroBased, MonthWeekDay } kind = Kind::MonthWeekDay;
    int day = 0;  // Jn's n, n's n, or Mm.w.d's d
    int month = 0;
    int week = 0;
    std::int32_t time = 2 * 3600;  // local seconds after midnight

    std::int64_t DayIn(std::int64_t year) const {
        const std::int64_t first = DaysFromCivil(year, 1, 1);
        switch (kind) {
            case Kind::Julian:
                return first + day - 1 + (IsLeap(year) && day >= 60 ? 1 : 0);
            case Kind::ZeroBased:
                return first + day;
            case Kind::MonthWeekDay:
                break;
        }
        const std::int64_t monthStart = DaysFromCivil(year, month, 1);
        const std::int64_t weekday = ((monthStart + 4) % 7 + 7) % 7;  // 1970-01-01 a Thursday
        std::int64_t date = 1 + (day - weekday + 7) % 7 + 7 * std::int64_t{week - 1};
        while (date > MonthLength(year, month))
            date -= 7;
        return monthStart + date - 1;
    }
};

// The TZ string that continues a file's table: standard time, and maybe daylight time
// between two yearly changes.
struct Footer {
    std::int32_t stdOffset = 0;  // seconds east of UT, as in the table
    std::int32_t dstOffset = 0;
    bool hasDst = false;
    DateRule start, end;

    // The year's start and end of daylight time, in UT seconds.
    std::pair<std::int64_t, std::int64_t> ChangesIn(std::int64_t year) const {
        return {start.DayIn(year) * DaySeconds + start.time - stdOffset,
                end.DayIn(year) * DaySeconds + end.time - dstOffset};
    }

    // The year's two changes in order, each with the offset it brings.
    std::array<std::pair<std::int64_t, std::int32_t>, 2> ChangesInOrder(std::int64_t year) const {
        const auto [on, off] = ChangesIn(year);
        if (on < off) return {{{on, dstOffset}, {off, stdOffset}}};
        return {{{off, stdOffset}, {on, dstOffset}}};
    }

    bool DaylightAt(std::int64_t utcSeconds) const {
        if (!hasDst) return false;
        const auto [on, off] = ChangesIn(YearOfDay(FloorDiv(utcSeconds, DaySeconds)));
        return on < off ? (utcSeconds >= on && utcSeconds < off)
                        : (utcSeconds < off || utcSeconds >= on);
    }

    std::int32_t OffsetAt(std::int64_t utcSeconds) const {
        return DaylightAt(utcSeconds) ? dstOffset : stdOffset;
    }
};

// A cursor over the TZ string; each step fails on what POSIX and RFC 8536 do not allow.
class FooterParser {
  public:
    explicit FooterParser(std::string_view text) : text_(text) {}

    std::optional<Footer> Parse() {
        Footer footer;
        if (!Name()) return std::nullopt;
        const std::optional<std::int32_t> west = Time(24);
        if (!west || *west > MaxOffset) return std::nullopt;
        footer.stdOffset = -*west;
        if (AtEnd()) return footer;
        if (!Name()) return std::nullopt;
        footer.hasDst = true;
        footer.dstOffset = footer.stdOffset + 3600;
        if (!AtEnd() && text_[at_] != ',') {
            const std::optional<std::int32_t> dstWest = Time(24);
            if (!dstWest) return std::nullopt;
            footer.dstOffset = -*dstWest;
        }
        // A daylight time without its rules is left to each library; no zone file has one.
        if (!Take(',') || !Rule(footer.start) || !Take(',') || !Rule(footer.end) || !AtEnd()) {
            return std::nullopt;
        }
        return footer;
    }

  private:
    bool AtEnd() const { return at_ == text_.size(); }
    bool Take(char c) {
        if (AtEnd() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

    // `ABC` (three letters or more) or `<+0330>` (three or more of letters, digits, + and -).
    bool Name() {
        std::size_t length = 0;
        if (Take('<')) {
            while (!AtEnd() && (IsAlpha(text_[at_]) || IsDigit(text_[at_]) || text_[at_] == '+' ||
                                text_[at_] == '-')) {
                ++at_;
                ++length;
            }
            return Take('>') && length >= 3;
        }
        while (!AtEnd() && IsAlpha(text_[at_])) {
            ++at_;
            ++length;
        }
        return length >= 3;
    }

    std::optional<int> Number(int digits, int most) {
        int value = 0;
        int taken = 0;
        while (taken < digits && !AtEnd() && IsDigit(text_[at_])) {
            value = value * 10 + (text_[at_] - '0');
            ++at_;
            ++taken;
        }
        if (taken == 0 || value > most) return std::nullopt;
        return value;
    }

    // `[+-]hh[:mm[:ss]]` in seconds, hours up to `maxHours`.
    std::optional<std::int32_t> Time(int maxHours) {
        const bool negative = Take('-');
        if (!negative) Take('+');
        const std::optional<int> hours = Number(3, maxHours);
        if (!hours) return std::nullopt;
        std::int32_t seconds = *hours * 3600;
        if (Take(':')) {
            const std::optional<int> minutes = Number(2, 59);
            if (!minutes) return std::nullopt;
            seconds += *minutes * 60;
            if (Take(':')) {
                const std::optional<int> secs = Number(2, 59);
                if (!secs) return std::nullopt;
                seconds += *secs;
            }
        }
        return negative ? -seconds : seconds;
    }

    bool Rule(DateRule& rule) {
        if (Take('J')) {
            rule.kind = DateRule::Kind::Julian;
            const std::optional<int> n = Number(3, 365);
            if (!n || *n < 1) return false;
            rule.day = *n;
        } else if (Take('M')) {
            rule.kind = DateRule::Kind::MonthWeekDay;
            const std::optional<int> month = Number(2, 12);
            if (!month || *month < 1 || !Take('.')) return false;
            const std::optional<int> week = Number(1, 5);
            if (!week || *week < 1 || !Take('.')) return false;
            const std::optional<int> day = Number(1, 6);
            if (!day) return false;
            rule.month = *month;
            rule.week = *week;
            rule.day = *day;
        } else {
            rule.kind = DateRule::Kind::ZeroBased;
            const std::optional<int> n = Number(3, 365);
            if (!n) return false;
            rule.day = *n;
        }
        if (Take('/')) {
            const std::optional<std::int32_t> time = Time(MaxRuleTime / 3600);
            if (!time) return false;
            rule.time = *time;
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Big-endian reads from a file's bytes, each checked against its end.
class Bytes {
  public:
    explicit Bytes(const std::vector<char>& data) : data_(data) {}

    bool Has(std::uint64_t count) const { return count <= data_.size() - at_; }
    std::size_t At() const { return at_; }
    void Skip(std::size_t count) { at_ += count; }
    std::uint8_t Byte(std::size_t i) const { return static_cast<std::uint8_t>(data_[i]); }

    std::uint64_t Unsigned(int width) {
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value = value << 8U | Byte(at_++);
        return value;
    }
    std::int32_t Int32() {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4)));
    }
    std::int64_t Int64() { return static_cast<std::int64_t>(Unsigned(8)); }

  private:
    const std::vector<char>& data_;
    std::size_t at_ = 0;
};

struct Header {
    char version = 0;
    std::uint64_t isUtCount, isStdCount, leapCount, timeCount, typeCount, charCount;

    std::uint64_t DataSize(std::uint64_t timeSize) const {
        return timeCount * timeSize + timeCount + typeCount * 6 + charCount +
               leapCount * (timeSize + 4) + isStdCount + isUtCount;
    }
};

std::optional<Header> ReadHeader(Bytes& bytes) {
    if (!bytes.Has(44)) return std::nullopt;
    const std::size_t at = bytes.At();
    if (bytes.Byte(at) != 'T' || bytes.Byte(at + 1) != 'Z' || bytes.Byte(at + 2) != 'i' ||
        bytes.Byte(at + 3) != 'f') {
        return std::nullopt;
    }
    Header header;
    header.version = static_cast<char>(bytes.Byte(at + 4));
    bytes.Skip(20);
    header.isUtCount = bytes.Unsigned(4);
    header.isStdCount = bytes.Unsigned(4);
    header.leapCount = bytes.Unsigned(4);
    header.timeCount = bytes.Unsigned(4);
    header.typeCount = bytes.Unsigned(4);
    header.charCount = bytes.Unsigned(4);
    return header;
}

std::optional<std::vector<char>> ReadFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<char> data(MaxFileSize + 1);
    file.read(data.data(), static_cast<std::streamsize>(data.size()));
    const auto got = static_cast<std::size_t>(file.gcount());
    if (file.bad() || got > MaxFileSize) return std::nullopt;
    data.resize(got);
    return data;
}

// Only a name of the database's form: no "..", nothing absolute, no character beyond
// letters, digits and "_+-/".
bool IsZoneName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '+' || c == '-' || c == '/';
    });
    return plain && name.find("..") == std::string_view::npos;
}

}  // namespace

// The zone's offsets as a table of transitions: the file's, then its TZ string's to 2200, so
// that an offset is a binary search; the TZ string itself answers after that.
struct Zone::Rules {
    std::vector<std::int64_t> starts;   // seconds since 1970, ascending, the first the minimum
    std::vector<std::int32_t> offsets;  // from that start on
    std::vector<bool> daylight;         // whether that offset is summer time
    std::optional<Footer> footer;       // after the table's end, if any
    std::int64_t end = std::numeric_limits<std::int64_t>::max();
};

namespace {

std::optional<Zone::Rules> ParseZoneFile(const std::vector<char>& data) {
    Bytes bytes(data);
    const std::optional<Header> first = ReadHeader(bytes);
    // The 64-bit data and the TZ string are version 2's; every installed file has them.
    if (!first || first->version < '2' || !bytes.Has(first->DataSize(4))) return std::nullopt;
    bytes.Skip(static_cast<std::size_t>(first->DataSize(4)));
    const std::optional<Header> header = ReadHeader(bytes);
    if (!header || header->version < '2' || !bytes.Has(header->DataSize(8))) return std::nullopt;
    // The "right/" zones count leap seconds in their times, which UTC seconds do not.
    if (header->leapCount != 0 || header->typeCount == 0 || header->typeCount > 256 ||
        header->charCount == 0 ||
        (header->isStdCount != 0 && header->isStdCount != header->typeCount) ||
        (header->isUtCount != 0 && header->isUtCount != header->typeCount)) {
        return std::nullopt;
    }
    const auto timeCount = static_cast<std::size_t>(header->timeCount);
    const auto typeCount = static_cast<std::size_t>(header->typeCount);
    std::vector<std::int64_t> times(timeCount);
    for (std::int64_t& time : times)
        time = bytes.Int64();
    std::vector<std::size_t> typeOf(timeCount);
    for (std::size_t& type : typeOf) {
        type = static_cast<std::size_t>(bytes.Unsigned(1));
        if (type >= typeCount) return std::nullopt;
    }
    std::vector<std::int32_t> utOffsets(typeCount);
    std::vector<bool> isDst(typeCount);
    for (std::size_t type = 0; type < typeCount; ++type) {
        utOffsets[type] = bytes.Int32();
        isDst[type] = bytes.Unsigned(1) != 0;
        bytes.Skip(1);  // the designation's index
        if (utOffsets[type] < -MaxOffset || utOffsets[type] > MaxOffset) return std::nullopt;
    }
    bytes.Skip(
        static_cast<std::size_t>(header->charCount + header->isStdCount + header->isUtCount));
    for (std::size_t i = 1; i < timeCount; ++i) {
        if (times[i] <= times[i - 1]) return std::nullopt;
    }
    // The TZ string, between two newlines.
    if (!bytes.Has(2) || bytes.Byte(bytes.At()) != '\n') return std::nullopt;
    const std::size_t footerStart = bytes.At() + 1;
    std::size_t footerEnd = footerStart;
    while (footerEnd < data.size() && data[footerEnd] != '\n')
        ++footerEnd;
    if (footerEnd == data.size()) return std::nullopt;

    Zone::Rules rules;
    rules.starts.push_back(std::numeric_limits<std::int64_t>::min());
    rules.offsets.push_back(utOffsets[0]);  // before the first transition, the first type
    rules.daylight.push_back(isDst[0]);
    for (std::size_t i = 0; i < timeCount; ++i) {
        rules.starts.push_back(times[i]);
        rules.offsets.push_back(utOffsets[typeOf[i]]);
        rules.daylight.push_back(isDst[typeOf[i]]);
    }
    if (footerEnd == footerStart) return rules;  // the last type for ever
    rules.footer =
        FooterParser(std::string_view(data.data() + footerStart, footerEnd - footerStart)).Parse();
    if (!rules.footer) return std::nullopt;
    const Footer& footer = *rules.footer;
    // The TZ string has to agree with the last transition (RFC 8536, 3.3).
    if (!footer.hasDst) {
        if (rules.offsets.back() != footer.stdOffset) return std::nullopt;
        return rules;
    }
    const std::int64_t firstYear =
        timeCount == 0 ? 1800 : YearOfDay(FloorDiv(times.back(), DaySeconds));
    for (std::int64_t year = firstYear; year < 2200; ++year) {
        for (const auto& [at, offset] : footer.ChangesInOrder(year)) {
            if (at > rules.starts.back() && at < TableEnd) {
                rules.starts.push_back(at);
                rules.offsets.push_back(offset);
                rules.daylight.push_back(offset == footer.dstOffset);
            }
        }
    }
    rules.end = TableEnd;
    return rules;
}

}  // namespace

Zone::Zone(std::string name, std::shared_ptr<const Rules> rules)
    : name_(std::move(name)), rules_(std::move(rules)) {}

std::optional<Zone> Zone::Named(std::string_view name) {
    if (!IsZoneName(name)) return std::nullopt;
    const char* dir = std::getenv("TZDIR");
    const std::string path =
        std::string(dir != nullptr && *dir != '\0' ? dir : ZoneInfoDir) + "/" + std::string(name);
    const std::optional<std::vector<char>> data = ReadFile(path);
    if (!data) return std::nullopt;
    std::optional<Rules> rules = ParseZoneFile(*data);
    if (!rules) return std::nullopt;
    return Zone(std::string(name), std::make_shared<const Rules>(std::move(*rules)));
}

namespace {

// The table's row in force at an instant before its end.
std::size_t RowAt(const Zone::Rules& rules, std::int64_t utcSeconds) {
    const auto at = std::upper_bound(rules.starts.begin(), rules.starts.end(), utcSeconds);
    return static_cast<std::size_t>(at - rules.starts.begin() - 1);
}

}  // namespace

std::int32_t Zone::OffsetAt(std::int64_t utcSeconds) const noexcept {
    const Rules& rules = *rules_;
    if (utcSeconds >= rules.end) return rules.footer->OffsetAt(utcSeconds);
    return rules.offsets[RowAt(rules, utcSeconds)];
}

Zone::Span Zone::SpanAt(std::int64_t utcSeconds) const noexcept {
    const Rules& rules = *rules_;
    // Past the table the TZ string answers for the instant alone.
    if (utcSeconds >= rules.end)
        return {rules.footer->OffsetAt(utcSeconds), utcSeconds, utcSeconds + 1};
    const std::size_t row = RowAt(rules, utcSeconds);
    return {rules.offsets[row], rules.starts[row],
            row + 1 < rules.starts.size() ? rules.starts[row + 1] : rules.end};
}

bool Zone::DaylightAt(std::int64_t utcSeconds) const noexcept {
    const Rules& rules = *rules_;
    if (utcSeconds >= rules.end) return rules.footer->DaylightAt(utcSeconds);
    return rules.daylight[RowAt(rules, utcSeconds)];
}

std::vector<Zone::Change> Zone::ChangesBetween(std::int64_t fromUtc, std::int64_t toUtc) const {
    const Rules& rules = *rules_;
    std::vector<Change> changes;
    std::int32_t offset = OffsetAt(fromUtc - 1);
    const auto add = [&](std::int64_t at, std::int32_t to, bool daylight) {
        if (at < fromUtc || at >= toUtc || to == offset) return;
        changes.push_back({at, offset, to, daylight});
        offset = to;
    };
    for (std::size_t row = RowAt(rules, std::min(fromUtc - 1, rules.end - 1)) + 1;
         row < rules.starts.size() && rules.starts[row] < toUtc; ++row) {
        add(rules.starts[row], rules.offsets[row], rules.daylight[row]);
    }
    if (toUtc > rules.end && rules.footer && rules.footer->hasDst) {
        const Footer& footer = *rules.footer;
        const std::int64_t from = std::max(fromUtc, rules.end);
        for (std::int64_t year = YearOfDay(FloorDiv(from, DaySeconds)) - 1;
             year <= YearOfDay(FloorDiv(toUtc, DaySeconds)); ++year) {
            for (const auto& [at, to] : footer.ChangesInOrder(year)) {
                if (at >= from) add(at, to, to == footer.dstOffset);
            }
        }
    }
    return changes;
}

}  // namespace world
