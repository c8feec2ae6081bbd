// Time zones against the C library's own reading of the same files: glibc's localtime_r under
// TZ=":Name" gives each instant's offset independently of the reader under test.
#include "prayer/world/zone.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/live_heap.h"

namespace world {
namespace {

constexpr std::int64_t Day = 86400;
constexpr std::int64_t Year1900 = -2208988800;
constexpr std::int64_t Year2100 = 4102444800;
constexpr std::int64_t Year2400 = 13569465600;

// The environment variable set for the test's span, and put back after it.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        const char* old = std::getenv(name);
        if (old != nullptr) old_ = old;
        setenv(name, value.c_str(), 1);
        tzset();
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
        tzset();
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The C library's offset at an instant, under the TZ in force.
std::int64_t LibcOffset(std::int64_t utcSeconds) {
    const auto t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

// Compares the zone with the C library from `from` to `to`, a sample every `step` seconds
// and the three seconds around each change the C library shows between two samples.
// Returns the first disagreement, or nothing.
std::optional<std::string> FirstDisagreement(const Zone& zone, std::int64_t from, std::int64_t to,
                                             std::int64_t step, int& changes) {
    auto check = [&](std::int64_t t) -> std::optional<std::string> {
        const std::int64_t expected = LibcOffset(t);
        if (zone.OffsetAt(t) == expected) return std::nullopt;
        std::ostringstream text;
        text << zone.Name() << " at " << t << ": " << zone.OffsetAt(t) << " s, the C library "
             << expected << " s";
        return text.str();
    };
    std::int64_t previous = from;
    for (std::int64_t t = from; t <= to; t += step) {
        if (auto wrong = check(t)) return wrong;
        if (t != from && LibcOffset(t) != LibcOffset(previous)) {
            std::int64_t low = previous;  // the old offset holds at low, the new one at high
            std::int64_t high = t;
            while (high - low > 1) {
                const std::int64_t mid = low + (high - low) / 2;
                (LibcOffset(mid) == LibcOffset(previous) ? low : high) = mid;
            }
            ++changes;
            for (const std::int64_t near : {low - 1, low, high, high + 1}) {
                if (auto wrong = check(near)) return wrong;
            }
        }
        previous = t;
    }
    return std::nullopt;
}

std::string ZoneInfoDir() {
    const char* dir = std::getenv("TZDIR");
    return dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo";
}

std::vector<char> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A fresh directory for the test's own zone files, removed after it.
class TempZoneDir {
  public:
    TempZoneDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zone-test-XXXXXX");
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    TempZoneDir(const TempZoneDir&) = delete;
    TempZoneDir& operator=(const TempZoneDir&) = delete;
    ~TempZoneDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& Path() const { return path_; }

    void Write(const std::string& name, const std::vector<char>& bytes) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream file(path_ / name, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

  private:
    std::filesystem::path path_;
};

TEST(WorldZone, OffsetsAgreeWithTheCLibraryFrom1900To2400) {
    struct Case {
        const char* name;
        bool changes;  // whether the clock ever changed there
    };
    const Case cases[] = {
        {"Europe/London", true},    {"America/New_York", true},  {"Asia/Riyadh", true},
        {"Africa/Cairo", true},     {"Asia/Tehran", true},       {"Australia/Lord_Howe", true},
        {"Pacific/Apia", true},     {"America/Sao_Paulo", true}, {"Asia/Kolkata", true},
        {"Etc/GMT-6", false},       {"Europe/Dublin", true},     {"America/Nuuk", true},
        {"Asia/Gaza", true},        {"Asia/Jerusalem", true},    {"America/St_Johns", true},
        {"Australia/Sydney", true},
    };
    for (const auto& [name, changed] : cases) {
        SCOPED_TRACE(name);
        const std::optional<Zone> zone = Zone::Named(name);
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->Name(), name);
        const ScopedEnv tz("TZ", std::string(":") + name);
        int changes = 0;
        EXPECT_EQ(FirstDisagreement(*zone, Year1900, Year2100, 3 * Day + 3607, changes),
                  std::nullopt);
        // Past the table the TZ string answers alone.
        EXPECT_EQ(FirstDisagreement(*zone, Year2100, Year2400, 11 * Day + 7, changes),
                  std::nullopt);
        EXPECT_EQ(changes > 0, changed);
    }
}

// Every zone of the system's zone1970.tab is read, and agrees with the C library in winter
// and in summer, from 1970 to beyond the changes its file lists.
TEST(WorldZone, EveryZoneOfTheDatabaseIsRead) {
    std::ifstream table(ZoneInfoDir() + "/zone1970.tab");
    std::string line;
    int zones = 0;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string codes, place, name;
        fields >> codes >> place >> name;
        SCOPED_TRACE(name);
        const std::optional<Zone> zone = Zone::Named(name);
        ASSERT_TRUE(zone);
        ++zones;
        const ScopedEnv tz("TZ", ":" + name);
        for (std::int64_t t = 14 * Day; t < Year2400 + Day * 400 * 365; t += Day * 50 * 365 / 7) {
            EXPECT_EQ(zone->OffsetAt(t), LibcOffset(t)) << t;
        }
    }
    EXPECT_GT(zones, 300);
}

// The changes of the clock, as the iCalendar files lay out a zone, against the C library: each
// at its instant with the offsets either side and the summer-time flag, and none missing
// between them.
TEST(WorldZone, ChangesAgreeWithTheCLibrary) {
    for (const char* name :
         {"Europe/London", "America/New_York", "Asia/Riyadh", "Africa/Cairo", "Australia/Lord_Howe",
          "Pacific/Apia", "America/Sao_Paulo", "Europe/Dublin", "Etc/GMT-6"}) {
        SCOPED_TRACE(name);
        const std::optional<Zone> zone = Zone::Named(name);
        ASSERT_TRUE(zone);
        const ScopedEnv tz("TZ", std::string(":") + name);
        const std::vector<Zone::Change> changes = zone->ChangesBetween(Year1900, Year2400);
        for (const Zone::Change& change : changes) {
            SCOPED_TRACE(change.utcSeconds);
            EXPECT_EQ(change.offsetBefore, LibcOffset(change.utcSeconds - 1));
            EXPECT_EQ(change.offsetAfter, LibcOffset(change.utcSeconds));
            EXPECT_NE(change.offsetBefore, change.offsetAfter);
            const auto t = static_cast<std::time_t>(change.utcSeconds);
            std::tm local{};
            localtime_r(&t, &local);
            EXPECT_EQ(change.daylightAfter, local.tm_isdst > 0);
            EXPECT_EQ(zone->DaylightAt(change.utcSeconds), change.daylightAfter);
        }
        std::size_t next = 0;
        std::int64_t offset = zone->OffsetAt(Year1900);
        for (std::int64_t t = Year1900; t < Year2400; t += Day + 7) {
            while (next < changes.size() && changes[next].utcSeconds <= t)
                offset = changes[next++].offsetAfter;
            ASSERT_EQ(offset, LibcOffset(t)) << "at " << t;
        }
        EXPECT_EQ(changes.empty(), std::string(name) == "Etc/GMT-6");
    }
    // A span inside a year keeps only its own changes; an empty span has none.
    const Zone london = *Zone::Named("Europe/London");
    const std::int64_t year2026 = 1767225600;
    const std::vector<Zone::Change> summer = london.ChangesBetween(year2026, year2026 + 365 * Day);
    ASSERT_EQ(summer.size(), 2u);
    EXPECT_EQ(summer[0].utcSeconds, 1774746000);  // 29 March 2026, 01:00 UTC
    EXPECT_TRUE(summer[0].daylightAfter);
    EXPECT_EQ(summer[1].utcSeconds, 1792890000);  // 25 October 2026, 01:00 UTC
    EXPECT_FALSE(summer[1].daylightAfter);
    EXPECT_TRUE(london.ChangesBetween(summer[0].utcSeconds + 1, summer[1].utcSeconds).empty());
    EXPECT_EQ(london.ChangesBetween(summer[1].utcSeconds, summer[1].utcSeconds + 1).size(), 1u);
}

// A TZif file of version 2 (RFC 8536): an empty version-1 part, then the 64-bit data and
// the TZ string. The counts in the header may be set to lie.
struct TzifFile {
    struct Type {
        std::int32_t offset;
        bool daylight;
        std::uint8_t name;  // where its abbreviation starts in `names`
    };
    std::vector<std::int64_t> times;
    std::vector<std::uint8_t> typeOf;
    std::vector<Type> types;
    std::string names;  // the abbreviations, each ended by '\0'
    std::string footer;
    char version = '2';
    std::optional<std::uint32_t> timeCount, typeCount, nameCount;

    std::vector<char> Bytes() const {
        std::vector<char> bytes;
        auto put = [&](std::uint64_t v, int size) {
            for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) {
                bytes.push_back(static_cast<char>((v >> static_cast<unsigned>(shift)) & 0xFFU));
            }
        };
        auto header = [&](std::uint32_t times, std::uint32_t types, std::uint32_t names) {
            bytes.insert(bytes.end(), {'T', 'Z', 'i', 'f', version});
            bytes.insert(bytes.end(), 15, '\0');
            for (const std::uint32_t count : {0U, 0U, 0U, times, types, names})
                put(count, 4);
        };
        header(0, 0, 0);
        header(timeCount.value_or(static_cast<std::uint32_t>(times.size())),
               typeCount.value_or(static_cast<std::uint32_t>(types.size())),
               nameCount.value_or(static_cast<std::uint32_t>(names.size())));
        for (const std::int64_t time : times)
            put(static_cast<std::uint64_t>(time), 8);
        for (const std::uint8_t type : typeOf)
            put(type, 1);
        for (const Type& type : types) {
            put(static_cast<std::uint32_t>(type.offset), 4);
            put(type.daylight ? 1 : 0, 1);
            put(type.name, 1);
        }
        bytes.insert(bytes.end(), names.begin(), names.end());
        bytes.push_back('\n');
        bytes.insert(bytes.end(), footer.begin(), footer.end());
        bytes.push_back('\n');
        return bytes;
    }
};

// The changes of the clock the C library sees under the TZ in force from `from` to `to`,
// each at its instant with the offset and summer-time flag it brings.
struct LibcChange {
    std::int64_t utcSeconds;
    std::int64_t offset;
    bool daylight;
};
std::vector<LibcChange> LibcChanges(std::int64_t from, std::int64_t to) {
    std::vector<LibcChange> changes;
    for (std::int64_t t = from + Day; t <= to; t += Day) {
        std::int64_t low = t - Day;  // the old offset holds at low, the new one at high
        if (LibcOffset(low) == LibcOffset(t)) continue;
        std::int64_t high = t;
        while (high - low > 1) {
            const std::int64_t mid = low + (high - low) / 2;
            (LibcOffset(mid) == LibcOffset(low) ? low : high) = mid;
        }
        const auto at = static_cast<std::time_t>(high);
        std::tm local{};
        localtime_r(&at, &local);
        changes.push_back({high, local.tm_gmtoff, local.tm_isdst > 0});
    }
    return changes;
}

// cctz lists a zone's changes to 400 years past its file's, 2437, and repeats them after:
// the changes and spans go on there as the C library has them, to the iCalendar's year 9999.
TEST(WorldZone, ChangesAndSpansGoOnPastTheListedOnes) {
    constexpr std::int64_t Year2900 = 29379254400;
    constexpr std::int64_t Year9999 = 253370764800;
    for (const char* name : {"Europe/London", "Australia/Lord_Howe", "America/Sao_Paulo",
                             "Asia/Riyadh", "Europe/Dublin"}) {
        SCOPED_TRACE(name);
        const Zone zone = *Zone::Named(name);
        const ScopedEnv tz("TZ", std::string(":") + name);
        const std::vector<LibcChange> expected = LibcChanges(Year2400, Year2900);
        const std::vector<Zone::Change> changes = zone.ChangesBetween(Year2400, Year2900);
        ASSERT_EQ(changes.size(), expected.size());
        for (std::size_t i = 0; i < changes.size(); ++i) {
            EXPECT_EQ(changes[i].utcSeconds, expected[i].utcSeconds);
            EXPECT_EQ(changes[i].offsetAfter, expected[i].offset);
            EXPECT_EQ(changes[i].daylightAfter, expected[i].daylight);
        }
        const std::vector<Zone::Change> late = zone.ChangesBetween(Year9999 - 365 * Day, Year9999);
        EXPECT_EQ(late.size(), LibcChanges(Year9999 - 365 * Day, Year9999).size());
        // Each span holds its instant, and one offset from its start to its end.
        for (std::int64_t t = Year1900; t < Year9999; t += 97 * Day + 3607) {
            const Zone::Span span = zone.SpanAt(t);
            ASSERT_LE(span.from, t);
            ASSERT_GT(span.until, t);
            EXPECT_EQ(span.offset, LibcOffset(t));
            EXPECT_EQ(LibcOffset(std::max(span.from, Year1900 - Day * 30 * 365)), span.offset);
            if (span.until != std::numeric_limits<std::int64_t>::max()) {
                EXPECT_EQ(LibcOffset(span.until - 1), span.offset);
            }
        }
    }
    // The ends of time: an answer, and no endless walk.
    const Zone london = *Zone::Named("Europe/London");
    for (const std::int64_t t : {std::numeric_limits<std::int64_t>::min(), std::int64_t{0},
                                 std::numeric_limits<std::int64_t>::max()}) {
        const Zone::Span span = london.SpanAt(t);
        EXPECT_LE(span.from, t);
        EXPECT_TRUE(span.until > t || t == std::numeric_limits<std::int64_t>::max());
        EXPECT_EQ(london.OffsetAt(t), span.offset);
    }
    EXPECT_TRUE(london.ChangesBetween(std::numeric_limits<std::int64_t>::min(), Year1900).size() <
                5);
}

// The footer rules no installed zone uses, `Jn` and `n`, in files written here, read by
// the C library too. A file lists the changes to 2037, as zic writes them ("fat"), the C
// library's reading of the TZ string alone giving them; Debian's cctz follows a TZ string
// only after such a list.
TEST(WorldZone, JulianDayRulesAgreeWithTheCLibrary) {
    struct Case {
        const char* footer;
        std::int32_t offsetIn1970;  // on January 1, as the footer has it
        std::int32_t otherOffset;
        std::string nameIn1970, otherName;  // their abbreviations
    };
    const Case cases[] = {
        {"EST5EDT,J60/2,J300/2", -18000, -14400, "EST", "EDT"},     // February 29 never counted
        {"EST5EDT,59/2,299/2", -18000, -14400, "EST", "EDT"},       // counted from 0
        {"<-03>3<-02>,J300/0,J60/0", -7200, -10800, "-02", "-03"},  // summer over the new year
        {"<+0330>-3:30<+0430>,M3.4.4/-2:30,280/26", 12600, 16200, "+0330", "+0430"},
    };
    const TempZoneDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const ScopedEnv tzdir("TZDIR", dir.Path().string());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.footer);
        const bool summerIn1970 = c.offsetIn1970 > c.otherOffset;
        TzifFile file;
        file.names = c.nameIn1970 + '\0' + c.otherName + '\0';
        file.types = {
            {c.offsetIn1970, summerIn1970, 0},
            {c.otherOffset, !summerIn1970, static_cast<std::uint8_t>(c.nameIn1970.size() + 1)}};
        file.footer = c.footer;
        // One change, at 1970-01-01: the C library takes the footer only after a change, and
        // its yearly rules only from 1970 on.
        file.times = {0};
        file.typeOf = {0};
        const std::string slim = "Test/Slim" + std::to_string(i);
        dir.Write(slim, file.Bytes());
        {
            const ScopedEnv tz("TZ", ":" + slim);
            for (const LibcChange& change : LibcChanges(0, 2145916800)) {  // to 2038
                file.times.push_back(change.utcSeconds);
                file.typeOf.push_back(change.offset == c.offsetIn1970 ? 0 : 1);
            }
            ASSERT_GT(file.times.size(), 100U);
            // A file of a single change before its TZ string is one cctz 2.3 cannot follow:
            // no zone rather than one without summer time.
            if (const std::optional<Zone> zone = Zone::Named(slim)) {
                int changes = 0;
                EXPECT_EQ(FirstDisagreement(*zone, 0, Year2400, 5 * Day + 3607, changes),
                          std::nullopt);
            }
        }
        const std::string name = "Test/Rule" + std::to_string(i);
        dir.Write(name, file.Bytes());
        const std::optional<Zone> zone = Zone::Named(name);
        ASSERT_TRUE(zone);
        const ScopedEnv tz("TZ", ":" + slim);
        int changes = 0;
        EXPECT_EQ(FirstDisagreement(*zone, 0, Year2400, 5 * Day + 3607, changes), std::nullopt);
        EXPECT_GT(changes, 100);
        // Past the changes cctz lists, 400 years after the file's, the years repeat.
        EXPECT_EQ(
            FirstDisagreement(*zone, Year2400, Year2400 + Day * 400 * 365, 7 * Day + 3607, changes),
            std::nullopt);
    }
}

// What reading a zone cost in a child process, and what came of it.
struct Outcome {
    bool finished = false;      // the child ended by itself, as it should
    bool known = false;         // the zone was read
    bool agrees = false;        // its offsets to 2200 are the C library's, if read
    long memoryKb = 0;          // the peak resident memory over the call's start
    double milliseconds = 0.0;  // the call's time
};

// A figure of /proc/self/status in kB, the peak resident memory "VmHWM:" say.
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size(), field) == 0) return std::stol(line.substr(field.size()));
    }
    return 0;
}

// Reads the zone in a child, its address space held to 512 MiB past what it has, so that a
// reader that goes after gigabytes fails there rather than taking the machine.
Outcome ReadInChild(const std::string& name) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    std::fflush(nullptr);  // nothing of the test's own output twice
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const auto limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (512L << 20));
        rlimit memory{};
        getrlimit(RLIMIT_AS, &memory);
        memory.rlim_cur = limit;
        setrlimit(RLIMIT_AS, &memory);
        Outcome outcome;
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        const long before = StatusKb("VmHWM:");
        const auto start = std::chrono::steady_clock::now();
        std::optional<Zone> zone;
        try {
            zone = Zone::Named(name);
        } catch (...) {  // out of memory: never back into the test runner's copy
            _exit(2);
        }
        outcome.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        outcome.memoryKb = StatusKb("VmHWM:") - before;
        outcome.finished = true;
        outcome.known = zone.has_value();
        if (zone) {
            // From 1970, where the C library starts to follow a TZ string's yearly rules.
            const ScopedEnv tz("TZ", ":" + name);
            int changes = 0;
            const std::int64_t year2200 = 7258118400;
            outcome.agrees = !FirstDisagreement(*zone, 0, year2200, 5 * Day + 3607, changes) &&
                             zone->ChangesBetween(0, year2200).size() == std::size_t(changes);
        }
        const ssize_t written = write(channel[1], &outcome, sizeof outcome);
        _exit(written == sizeof outcome ? 0 : 1);
    }
    close(channel[1]);
    Outcome outcome;
    const bool read = child > 0 && ::read(channel[0], &outcome, sizeof outcome) == sizeof outcome;
    close(channel[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return outcome;
}

// Files made to cost a reader its time or memory: transitions at the ends of time, under a
// TZ string with summer time, and counts far beyond the file's bytes. Each is no zone, or a
// zone that agrees with the C library, in a few megabytes and at once.
TEST(WorldZone, HostileFilesAreNoZoneAndCheap) {
    const std::string summer = "EST5EDT,M3.2.0,M11.1.0";
    const auto oneChange = [&](std::int64_t at, const std::string& footer) {
        TzifFile file;
        file.times = {at};
        file.typeOf = {0};
        file.types = {{-18000, false, 0}, {-14400, true, 4}};
        file.names = std::string("EST\0EDT\0", 8);
        file.footer = footer;
        return file;
    };
    const auto pair = [&](std::int64_t at) {
        TzifFile file = oneChange(at, summer);
        file.times.push_back(at + 200 * Day);
        file.typeOf = {1, 0};
        return file;
    };
    constexpr std::int64_t Far = std::int64_t{1} << 59;
    constexpr std::int64_t End = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* name;
        TzifFile file;
        bool mayBeKnown;  // as a sane zone, that agrees with the C library
    };
    const auto with = [](TzifFile file, auto change) {
        change(file);
        return file;
    };
    const TzifFile standard = oneChange(0, "EST5");
    const Case cases[] = {
        {"FarPast", oneChange(-Far, summer), false},  // 21 GB for the old reader
        {"BeyondFarPast", oneChange(-Far - 1, summer), false},
        {"StartOfTime", oneChange(-End - 1, summer), false},
        {"EndOfTime", oneChange(End, summer), false},  // 1.7 s for the old reader
        {"EndOfTimeStandard", oneChange(End, "EST5"), false},
        {"FarPastPair", pair(-Far / 2), true},
        {"FarFuturePair", pair(Far / 2), true},
        {"SummerWithoutRules", with(pair(0), [](TzifFile& f) { f.footer = "EST5EDT"; }), false},
        {"BadFooter", oneChange(0, "garbage,,,"), false},
        {"FooterOfAnotherZone", oneChange(0, "CET-1"), false},
        {"HugeTimeCount", with(standard, [](TzifFile& f) { f.timeCount = 0x7FFFFFFF; }), false},
        {"HugeTypeCount", with(standard, [](TzifFile& f) { f.typeCount = 0x7FFFFFFF; }), false},
        {"HugeNameCount", with(standard, [](TzifFile& f) { f.nameCount = 0x7FFFFFFF; }), false},
        {"VersionOne", with(standard, [](TzifFile& f) { f.version = '\0'; }), false},
        {"TypeOutOfRange", with(standard, [](TzifFile& f) { f.typeOf = {7}; }), false},
        {"OutOfOrder", with(pair(0), [](TzifFile& f) { std::swap(f.times[0], f.times[1]); }),
         false},
    };

    const TempZoneDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const ScopedEnv tzdir("TZDIR", dir.Path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("Hostile/") + c.name;
        dir.Write(name, c.file.Bytes());
        const Outcome outcome = ReadInChild(name);
        ASSERT_TRUE(outcome.finished);
        std::printf("%-20s %-10s %8.3f ms %6ld KB\n", c.name, outcome.known ? "zone" : "no zone",
                    outcome.milliseconds, outcome.memoryKb);
        EXPECT_TRUE(!outcome.known || (c.mayBeKnown && outcome.agrees));
        EXPECT_LT(outcome.memoryKb, 10 * 1024);
        EXPECT_LT(outcome.milliseconds, 5000.0);  // not a timing: a reader that loops fails
    }
    // A cut file, each way, is no zone either.
    const std::vector<char> whole = pair(0).Bytes();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        dir.Write("Hostile/Cut", std::vector<char>(whole.begin(), whole.begin() + long(length)));
        EXPECT_FALSE(Zone::Named("Hostile/Cut")) << length;
    }
}

// A file rewritten again and again, as an update of the database or a damaged disk may do
// under a program that runs for months, costs each version no more than its own bytes: a
// version that is no zone leaves nothing behind.
TEST(WorldZone, RewrittenFilesKeepNoMemory) {
    const TempZoneDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const ScopedEnv tzdir("TZDIR", dir.Path().string());
    const std::size_t before = test_support::LiveHeapBytes();
    for (int version = 0; version < 1000; ++version) {
        const std::string text = "TZif2 damaged, version " + std::to_string(version);
        dir.Write("Rewritten/Zone", std::vector<char>(text.begin(), text.end()));
        EXPECT_FALSE(Zone::Named("Rewritten/Zone"));
    }
    EXPECT_LT(test_support::LiveHeapBytes() - before,
              std::size_t{1} << 20);  // 64 KB a version was 64 MB
}

TEST(WorldZone, NamesOutsideTheDatabaseAreRefused) {
    const char* const names[] = {
        "",                           // no name
        "GMT+3",                      // a custom offset, no file
        "Mars/Olympus",               // no such file
        "Europe",                     // a folder
        "../zoneinfo/Europe/London",  // climbs out
        "Europe/../Europe/London",
        "/usr/share/zoneinfo/Europe/London",  // absolute
        "Europe/London ",                     // characters a zone name has not
        "zone1970.tab",
        "Europe/London\n",
        "right/Europe/London",  // counts leap seconds
    };
    for (const char* name : names) {
        EXPECT_FALSE(Zone::Named(name)) << '"' << name << '"';
    }
}

TEST(WorldZone, DamagedFilesAreNoZone) {
    const std::string system = ZoneInfoDir();
    const std::vector<char> london = FileBytes(system + "/Europe/London");
    ASSERT_GT(london.size(), 100U);
    const TempZoneDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const ScopedEnv tzdir("TZDIR", dir.Path().string());

    // The whole copy reads as the original, so that what fails below is the damage.
    dir.Write("Copy/Whole", london);
    const std::optional<Zone> whole = Zone::Named("Copy/Whole");
    ASSERT_TRUE(whole);
    const ScopedEnv tz("TZ", ":" + system + "/Europe/London");
    for (std::int64_t t = Year1900; t < Year2100; t += 97 * Day) {
        EXPECT_EQ(whole->OffsetAt(t), LibcOffset(t)) << t;
    }

    const std::size_t size = london.size();
    for (const std::size_t length : {std::size_t{0}, std::size_t{4}, std::size_t{43},
                                     std::size_t{44}, size / 2, size - 2, size - 1}) {
        dir.Write("Copy/Cut",
                  std::vector<char>(london.begin(), london.begin() + static_cast<long>(length)));
        EXPECT_FALSE(Zone::Named("Copy/Cut")) << length << " of " << size << " bytes";
    }
    std::vector<char> huge = london;
    huge.resize(std::size_t{1} << 20, 'x');
    dir.Write("Copy/Huge", huge);
    EXPECT_FALSE(Zone::Named("Copy/Huge"));
}

}  // namespace
}  // namespace world
