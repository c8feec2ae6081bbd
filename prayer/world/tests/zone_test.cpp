// Time zones against the C library's own reading of the same files: glibc's localtime_r under
// TZ=":Name" gives each instant's offset independently of the reader under test.
#include "prayer/world/zone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// The footer rules no installed zone uses, `Jn` and `n`, in files written here, read by
// the C library too.
TEST(WorldZone, JulianDayRulesAgreeWithTheCLibrary) {
    struct Case {
        const char* footer;
        std::int32_t offsetIn1970;  // on January 1, as the footer has it
    };
    const Case cases[] = {
        {"EST5EDT,J60/2,J300/2", -18000},     // February 29 never counted
        {"EST5EDT,59/2,299/2", -18000},       // counted from 0
        {"<-03>3<-02>,J300/0,J60/0", -7200},  // daylight time over the new year
        {"<+0330>-3:30<+0430>,M3.4.4/-2:30,280/26", 12600},
    };
    const TempZoneDir dir;
    ASSERT_FALSE(dir.Path().empty());
    // One type, and one transition at 1970-01-01: the C library takes the
    // footer only after a transition, and its yearly rules only from 1970 on.
    auto file = [](const std::string& footer, std::int32_t offset) {
        std::vector<char> bytes;
        auto put = [&](std::uint64_t v, int size) {
            for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) {
                bytes.push_back(static_cast<char>((v >> static_cast<unsigned>(shift)) & 0xFFU));
            }
        };
        for (const std::uint32_t transitions : {0U, 1U}) {
            bytes.insert(bytes.end(), {'T', 'Z', 'i', 'f', '2'});
            bytes.insert(bytes.end(), 15, '\0');
            for (const std::uint32_t count : {0U, 0U, 0U, transitions, 1U, 4U})
                put(count, 4);
            if (transitions == 1) {
                put(0, 8);
                put(0, 1);
            }
            put(static_cast<std::uint32_t>(offset), 4);
            bytes.insert(bytes.end(), {'\0', '\0', 'S', 'T', 'D', '\0'});
        }
        bytes.push_back('\n');
        bytes.insert(bytes.end(), footer.begin(), footer.end());
        bytes.push_back('\n');
        return bytes;
    };
    const ScopedEnv tzdir("TZDIR", dir.Path().string());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].footer);
        const std::string name = "Test/Rule" + std::to_string(i);
        dir.Write(name, file(cases[i].footer, cases[i].offsetIn1970));
        const std::optional<Zone> zone = Zone::Named(name);
        ASSERT_TRUE(zone);
        const ScopedEnv tz("TZ", ":" + name);
        int changes = 0;
        EXPECT_EQ(FirstDisagreement(*zone, 0, Year2400, 5 * Day + 3607, changes), std::nullopt);
        EXPECT_GT(changes, 100);
    }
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
