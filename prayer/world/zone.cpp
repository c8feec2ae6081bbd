// Time zones from the system's tz database, the TZif files (RFC 8536) under /usr/share/zoneinfo
// or $TZDIR, read by cctz (GCC 12's library has no chrono zones). A file is untrusted input:
// what is damaged, oversized or beyond what cctz can answer for makes the zone unknown.
#include "prayer/world/zone.h"

#include <cctz/time_zone.h>
#include <cctz/zone_info_source.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

namespace world {

namespace {

constexpr const char* ZoneInfoDir = "/usr/share/zoneinfo";
constexpr std::size_t MaxFileSize = 1 << 16;  // the largest zone file is under 4 KiB
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
// The Gregorian calendar repeats every 400 years, 146097 days.
constexpr std::int64_t Cycle = std::int64_t{146097} * 86400;
// cctz's horizon: it puts its own first transition at -2^59 s; a file's beyond it either
// way, 18 billion years off, are no zone's.
constexpr std::int64_t Horizon = std::int64_t{1} << 59;

using Seconds = cctz::time_point<cctz::seconds>;
Seconds ToPoint(std::int64_t utcSeconds) {
    return Seconds(cctz::seconds(utcSeconds));
}
std::int64_t FromPoint(Seconds point) {
    return point.time_since_epoch().count();
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b < 0 ? Min : Max;
    return sum;
}

// What a file is checked for before cctz reads it, and what the check learns from it.
struct FileFacts {
    std::size_t transitions = 0;
    std::optional<std::int64_t> lastTransition;
    std::string_view footer;  // the TZ string that continues the table
};

std::uint64_t BigEndian(const std::string& bytes, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8U | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The size of the data after a header at `at`, 4- or 8-byte times; nothing for no header.
std::optional<std::uint64_t> DataSize(const std::string& bytes, std::size_t at, int timeSize) {
    if (bytes.size() - at < 44 || bytes.compare(at, 4, "TZif") != 0 || bytes[at + 4] < '2') {
        return std::nullopt;  // the 64-bit data and the TZ string are version 2's
    }
    const auto count = [&](int i) { return BigEndian(bytes, at + 20 + 4 * std::size_t(i), 4); };
    const std::uint64_t times = count(3);
    const auto size = static_cast<std::uint64_t>(timeSize);
    return count(0) + count(1) + count(2) * (size + 4) + times * (size + 1) + count(4) * 6 +
           count(5);
}

// The file's layout, checked against its size. cctz 2.3 (Debian 12) sizes a buffer by the
// header's counts before it reads: a 100-byte file that claims 2^31 transitions costs it
// 19 GB, one that claims 2^31 abbreviation bytes 2 GB and 1.7 s. Transitions are held to
// cctz's horizon, which keeps the 400-year arithmetic below within 64 bits.
std::optional<FileFacts> CheckFile(const std::string& bytes) {
    const std::optional<std::uint64_t> first = DataSize(bytes, 0, 4);
    if (!first || *first > bytes.size() - 44) return std::nullopt;
    const std::size_t header = 44 + static_cast<std::size_t>(*first);
    const std::optional<std::uint64_t> data = DataSize(bytes, header, 8);
    if (!data || *data > bytes.size() - header - 44) return std::nullopt;
    FileFacts facts;
    const std::size_t times = header + 44;
    facts.transitions = static_cast<std::size_t>(BigEndian(bytes, header + 32, 4));
    for (std::size_t i = 0; i < facts.transitions; ++i) {
        const auto time = static_cast<std::int64_t>(BigEndian(bytes, times + 8 * i, 8));
        if (time < -Horizon || time > Horizon) return std::nullopt;
        facts.lastTransition = time;
    }
    const std::size_t footer = times + static_cast<std::size_t>(*data);
    const std::size_t end = bytes.find('\n', footer + 1);
    if (footer >= bytes.size() || bytes[footer] != '\n' || end == std::string::npos) {
        return std::nullopt;
    }
    facts.footer = std::string_view(bytes).substr(footer + 1, end - footer - 1);
    return facts;
}

// A TZ string's offsets east of UT: its standard time's, and its summer time's if it has one
// (`EST5EDT,M3.2.0,M11.1.0`, `<+0330>-3:30`). The days of change after the comma are left to
// cctz; nothing for a string of none of POSIX's forms.
struct Offsets {
    std::int32_t standard = 0;
    std::optional<std::int32_t> summer;
};

class TzString {
  public:
    explicit TzString(std::string_view text) : text_(text) {}

    std::optional<Offsets> Read() {
        Offsets offsets;
        std::optional<std::int32_t> west = Name() ? West() : std::nullopt;
        if (!west) return std::nullopt;
        offsets.standard = -*west;
        if (AtEnd()) return offsets;
        if (!Name()) return std::nullopt;
        offsets.summer = offsets.standard + 3600;
        if (!AtEnd() && text_[at_] != ',') {
            west = West();
            if (!west) return std::nullopt;
            offsets.summer = -*west;
        }
        if (AtEnd() || text_[at_] != ',') return std::nullopt;  // summer time needs its days
        return offsets;
    }

  private:
    bool AtEnd() const { return at_ == text_.size(); }
    bool Is(bool (*test)(char)) const { return !AtEnd() && test(text_[at_]); }
    static bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // `ABC`, or `<+0330>` in brackets: three characters or more.
    bool Name() {
        const std::size_t start = at_;
        if (AtEnd()) return false;
        if (text_[at_] == '<') {
            at_ = std::min(text_.find('>', at_), text_.size());
            return !AtEnd() && ++at_ - start >= 5;
        }
        while (Is(Letter))
            ++at_;
        return at_ - start >= 3;
    }
    // `[+-]hh[:mm[:ss]]`, west of UT in seconds.
    std::optional<std::int32_t> West() {
        const bool east = !AtEnd() && text_[at_] == '-';
        if (!AtEnd() && (text_[at_] == '-' || text_[at_] == '+')) ++at_;
        std::int32_t seconds = 0;
        for (const std::int32_t unit : {3600, 60, 1}) {
            if (unit != 3600 && (AtEnd() || text_[at_] != ':')) break;
            if (unit != 3600) ++at_;
            std::int32_t value = 0;
            const std::size_t start = at_;
            while (Is(Digit) && at_ - start < 2)
                value = value * 10 + (text_[at_++] - '0');
            if (at_ == start || value > (unit == 3600 ? 24 : 59)) return std::nullopt;
            seconds += value * unit;
        }
        return east ? -seconds : seconds;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The file's bytes, read into a buffer of its size (a byte more, to see one that grew
// meanwhile), as they are kept as long as their zone is.
std::optional<std::string> ReadFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MaxFileSize) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string data(static_cast<std::size_t>(size) + 1, '\0');
    file.read(data.data(), static_cast<std::streamsize>(data.size()));
    const auto got = static_cast<std::size_t>(file.gcount());
    if (file.bad() || got > size) return std::nullopt;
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

// cctz reads a zone once for each name it is given and keeps it, failure too, for the
// program's life. It is given the checked bytes themselves, under a name of their own, and
// is asked for a file's table once: the same bytes are read once, a changed file anew.
struct Loading {
    std::string key;
    const std::string* bytes;
};
thread_local const Loading* loading = nullptr;

class BytesSource : public cctz::ZoneInfoSource {
  public:
    explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Read(void* to, std::size_t size) override {
        size = std::min(size, bytes_.size() - at_);
        std::memcpy(to, bytes_.data() + at_, size);
        at_ += size;
        return size;
    }
    int Skip(std::size_t offset) override {
        if (offset > bytes_.size() - at_) return -1;
        at_ += offset;
        return 0;
    }

  private:
    std::string_view bytes_;  // cctz is done with its source before the load returns
    std::size_t at_ = 0;
};

std::unique_ptr<cctz::ZoneInfoSource> CheckedBytes(
    const std::string& name,
    const std::function<std::unique_ptr<cctz::ZoneInfoSource>(const std::string&)>& files) {
    if (loading != nullptr && name == loading->key) {
        return std::make_unique<BytesSource>(*loading->bytes);
    }
    return files(name);
}

}  // namespace
}  // namespace world

// cctz's documented hook for where a zone's bytes come from.
namespace cctz_extension {
ZoneInfoSourceFactory zone_info_source_factory = world::CheckedBytes;
}  // namespace cctz_extension

namespace world {

// The changes cctz lists, as a table for a binary search: a lookup through cctz costs ten
// times as much (zone-bench). cctz lists the changes of a zone whose TZ string keeps summer
// time to 400 years past the file's last, to `end`, and repeats those 400 years after that.
struct Zone::Rules {
    struct Row {
        std::int32_t offset;
        bool daylight;
    };
    std::vector<std::int64_t> starts;  // ascending, the first the minimum
    std::vector<Row> rows;             // from that start on
    bool cyclic = false;
    std::int64_t end = Max;
    // The row at the start of each of some 660 years from 1800 on, where the lookups are,
    // so that one is a search among the few changes of a year.
    static constexpr std::int64_t IndexFrom = -5364662400;
    static constexpr unsigned YearBits = 25;  // 2^25 s, about a year
    std::vector<std::uint32_t> index;

    // `utcSeconds` moved back by whole cycles to before `end`, in the table.
    std::int64_t Folded(std::int64_t utcSeconds) const {
        if (!cyclic || utcSeconds < end) return utcSeconds;
        const std::uint64_t past =
            static_cast<std::uint64_t>(utcSeconds) - static_cast<std::uint64_t>(end);
        return end - Cycle + static_cast<std::int64_t>(past % Cycle);
    }
    // A time near `folded` moved on to near `utcSeconds`, which folds to it.
    static std::int64_t Unfolded(std::int64_t time, std::int64_t folded, std::int64_t utcSeconds) {
        if (folded == utcSeconds || time == Min || time == Max) return time;
        return SaturatingAdd(utcSeconds, time - folded);
    }
    std::size_t RowAt(std::int64_t folded) const {
        auto first = starts.begin();
        auto last = starts.end();
        if (folded >= IndexFrom) {
            const std::uint64_t year =
                (static_cast<std::uint64_t>(folded) - static_cast<std::uint64_t>(IndexFrom)) >>
                YearBits;
            if (year + 1 < index.size()) {
                first += index[year];
                last = starts.begin() + index[year + 1] + 1;
            }
        }
        return static_cast<std::size_t>(std::upper_bound(first, last, folded) - starts.begin() - 1);
    }
    std::int64_t Until(std::size_t row) const {
        return row + 1 < starts.size() ? starts[row + 1] : Max;
    }
    std::int64_t NextChange(std::int64_t utcSeconds) const {
        const std::int64_t folded = Folded(utcSeconds);
        return Unfolded(Until(RowAt(folded)), folded, utcSeconds);
    }
};

namespace {

std::optional<Zone::Rules> RulesOf(const std::string& key, const std::string& bytes,
                                   const FileFacts& facts) {
    // cctz 2.3 follows a TZ string's summer time only after a pair of changes in the table, as
    // zic's "fat" files have to 2037, and with the pair's offsets; otherwise, or for a TZ string
    // it cannot read, it keeps the table's last offset for ever, with a word on stderr alone.
    // Its table, to which it adds 400 years of the TZ string's changes, and repeats, has to be
    // the TZ string's from the file's last change on (RFC 8536, 3.3).
    const std::optional<Offsets> offsets =
        facts.footer.empty() ? std::nullopt : TzString(facts.footer).Read();
    if (!facts.footer.empty() && (!offsets || (offsets->summer && facts.transitions < 2))) {
        return std::nullopt;
    }
    cctz::time_zone zone;
    const Loading load{key, &bytes};
    loading = &load;
    const bool loaded = cctz::load_time_zone(key, &zone);
    loading = nullptr;
    if (!loaded) return std::nullopt;

    Zone::Rules rules;
    const auto add = [&](std::int64_t start) {
        const cctz::time_zone::absolute_lookup at = zone.lookup(ToPoint(start));
        rules.starts.push_back(start);
        rules.rows.push_back({at.offset, at.is_dst});
    };
    add(Min);
    // Not reported as a change: cctz's mark of the first, which an old zic wrote too.
    if (zone.lookup(ToPoint(-Horizon)).offset != rules.rows[0].offset) add(-Horizon);
    cctz::time_zone::civil_transition change;
    for (std::int64_t at = rules.starts.back();
         at != Max && zone.next_transition(ToPoint(at), &change);) {
        at = std::max(FromPoint(zone.lookup(change.to).trans), at + 1);
        add(at);
    }
    const std::size_t count = rules.starts.size();
    if (offsets && offsets->summer) {
        const auto last = static_cast<std::size_t>(
            std::upper_bound(rules.starts.begin(), rules.starts.end(), *facts.lastTransition) -
            rules.starts.begin() - 1);
        rules.cyclic = true;
        rules.end = rules.starts.back();
        // zic may end a file with a change of nothing, at 2^31 - 1 s.
        if (last + 1 == count || rules.end - Cycle != rules.starts[last] ||
            std::minmax(rules.rows[count - 1].offset, rules.rows[count - 2].offset) !=
                std::minmax(offsets->standard, *offsets->summer)) {
            return std::nullopt;
        }
    } else if (offsets && rules.rows.back().offset != offsets->standard) {
        return std::nullopt;
    }
    for (std::int64_t year = 0; year <= 660; ++year) {
        const auto row = rules.RowAt(Zone::Rules::IndexFrom + (year << Zone::Rules::YearBits));
        rules.index.push_back(static_cast<std::uint32_t>(row));
    }
    return rules;
}

// The rules of each file's bytes read so far, or none for a file that is no zone. Bytes
// refused before cctz saw them are not kept: a file rewritten again and again would grow the
// table for good.
std::shared_ptr<const Zone::Rules> RulesOf(std::string_view name, std::string bytes) {
    const std::optional<FileFacts> facts = CheckFile(bytes);
    if (!facts) return nullptr;
    static std::mutex mutex;
    static auto* read = new std::map<std::string, std::shared_ptr<const Zone::Rules>>;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = read->find(bytes);
    if (found != read->end()) return found->second;
    const std::string key = std::string(name) + " #" + std::to_string(read->size() + 1);
    std::optional<Zone::Rules> rules = RulesOf(key, bytes, *facts);
    auto shared = rules ? std::make_shared<const Zone::Rules>(std::move(*rules)) : nullptr;
    read->emplace(std::move(bytes), shared);
    return shared;
}

}  // namespace

Zone::Zone(std::string name, std::shared_ptr<const Rules> rules)
    : name_(std::move(name)), rules_(std::move(rules)) {}

std::optional<Zone> Zone::Named(std::string_view name) {
    if (!IsZoneName(name)) return std::nullopt;
    const char* dir = std::getenv("TZDIR");
    const std::string path =
        std::string(dir != nullptr && *dir != '\0' ? dir : ZoneInfoDir) + "/" + std::string(name);
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    std::shared_ptr<const Rules> rules = RulesOf(name, std::move(*bytes));
    if (!rules) return std::nullopt;
    return Zone(std::string(name), std::move(rules));
}

std::int32_t Zone::OffsetAt(std::int64_t utcSeconds) const noexcept {
    const Rules& rules = *rules_;
    return rules.rows[rules.RowAt(rules.Folded(utcSeconds))].offset;
}

Zone::Span Zone::SpanAt(std::int64_t utcSeconds) const noexcept {
    const Rules& rules = *rules_;
    const std::int64_t folded = rules.Folded(utcSeconds);
    const std::size_t row = rules.RowAt(folded);
    std::int64_t from = rules.starts[row];
    // Before the repeated 400 years the table need not repeat.
    if (folded != utcSeconds) from = std::max(from, rules.end - Cycle);
    return {rules.rows[row].offset, Rules::Unfolded(from, folded, utcSeconds),
            Rules::Unfolded(rules.Until(row), folded, utcSeconds)};
}

bool Zone::DaylightAt(std::int64_t utcSeconds) const noexcept {
    const Rules& rules = *rules_;
    return rules.rows[rules.RowAt(rules.Folded(utcSeconds))].daylight;
}

std::vector<Zone::Change> Zone::ChangesBetween(std::int64_t fromUtc, std::int64_t toUtc) const {
    const Rules& rules = *rules_;
    std::vector<Change> changes;
    if (fromUtc >= toUtc) return changes;
    const std::int64_t before = fromUtc == Min ? Min : fromUtc - 1;
    std::int32_t offset = OffsetAt(before);
    for (std::int64_t at = before; (at = rules.NextChange(at)) < toUtc;) {
        const std::int32_t now = OffsetAt(at);
        if (now == offset) continue;  // a new abbreviation or daylight flag alone
        changes.push_back({at, offset, now, DaylightAt(at)});
        offset = now;
    }
    return changes;
}

}  // namespace world
