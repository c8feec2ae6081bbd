// A time zone file read through TZDIR. Whatever the file holds, the zone is read in bounded
// time (libFuzzer's limit) and memory (what one read keeps, checked here where the address
// sanitizer counts the heap) or is unknown; a zone that is
// read answers consistently: the span at an instant holds it and gives its offset, offsets
// stay within a day, and the changes of a stretch are in order and agree with the offsets
// on either side.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "prayer/world/zone.h"
#include "test_support/config_directory.h"
#include "test_support/live_heap.h"

namespace {

// The most one file's read may keep: its bytes (64 KiB at most) and its changes, cctz's and
// the zone's own, 400 years past its last. The reader that sized its buffers by the header's
// counts took 19 GB for a file of a hundred bytes.
constexpr std::size_t MaxKeptBytes = std::size_t{4} << 20;

constexpr const char* ZoneName = "Fuzz/Zone";
constexpr std::int32_t Day = 86400;
constexpr std::int64_t Year = 31556952;  // the Gregorian year's mean length in seconds

test_support::ConfigDirectory* scratch = nullptr;

void CheckInstant(const world::Zone& zone, std::int64_t at) {
    const world::Zone::Span span = zone.SpanAt(at);
    FUZZ_CHECK(span.from <= at && at < span.until);
    FUZZ_CHECK(span.offset == zone.OffsetAt(at));
    FUZZ_CHECK(span.offset > -Day && span.offset < Day);
}

void CheckChanges(const world::Zone& zone, std::int64_t from, std::int64_t to) {
    const std::vector<world::Zone::Change> changes = zone.ChangesBetween(from, to);
    // A change a day at most: no zone's rules change its clock more often.
    FUZZ_CHECK(changes.size() <= static_cast<std::size_t>((to - from) / Day + 2));
    std::int64_t last = from - 1;
    for (const world::Zone::Change& change : changes) {
        FUZZ_CHECK(change.utcSeconds > last && change.utcSeconds < to);
        FUZZ_CHECK(change.offsetBefore != change.offsetAfter);
        FUZZ_CHECK(zone.OffsetAt(change.utcSeconds - 1) == change.offsetBefore);
        FUZZ_CHECK(zone.OffsetAt(change.utcSeconds) == change.offsetAfter);
        FUZZ_CHECK(zone.DaylightAt(change.utcSeconds) == change.daylightAfter);
        last = change.utcSeconds;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratch = new test_support::ConfigDirectory;
    setenv("TZDIR", scratch->Path().c_str(), 1);
    std::filesystem::create_directories(scratch->Path() / "Fuzz");
    std::atexit([] { delete scratch; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(scratch->Path() / ZoneName, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::size_t before = test_support::LiveHeapBytes();
    const std::optional<world::Zone> zone = world::Zone::Named(ZoneName);
    FUZZ_CHECK(test_support::LiveHeapBytes() - before < MaxKeptBytes ||
               test_support::LiveHeapBytes() < before);
    if (!zone) return 0;
    FUZZ_CHECK(zone->Name() == ZoneName);
    // From before the first zone file's times to past 2100, and the ends of the range.
    for (const std::int64_t at :
         {std::int64_t{-1} << 62, std::int64_t{-1} << 31, std::int64_t{0}, std::int64_t{1700000000},
          std::int64_t{1} << 31, std::int64_t{4200000000}, std::int64_t{1} << 40,
          std::int64_t{1} << 62}) {
        CheckInstant(*zone, at);
    }
    // The years the prayer times are asked for, and a stretch where the rules repeat.
    CheckChanges(*zone, 1700000000 - 30 * Year, 1700000000 + 80 * Year);
    CheckChanges(*zone, std::int64_t{1} << 40, (std::int64_t{1} << 40) + 20 * Year);
    return 0;
}
