// A time zone of the IANA database by name, and its offset from UTC at an instant,
// daylight-saving time included.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace world {

class Zone {
  public:
    // The zone of that name ("Europe/London"); nothing for a name the database does not hold.
    static std::optional<Zone> Named(std::string_view name);

    const std::string& Name() const noexcept { return name_; }
    // The wall clock's lead over UTC, in seconds, at `utcSeconds` since 1970-01-01 00:00 UTC.
    std::int32_t OffsetAt(std::int64_t utcSeconds) const noexcept;
    // An offset with the span of instants it holds for, from `from` to before `until`.
    struct Span {
        std::int32_t offset;
        std::int64_t from, until;
    };
    Span SpanAt(std::int64_t utcSeconds) const noexcept;
    // Whether the wall clock keeps summer (daylight-saving) time then.
    bool DaylightAt(std::int64_t utcSeconds) const noexcept;

    // A change of the wall clock's lead over UTC.
    struct Change {
        std::int64_t utcSeconds;  // the instant it happens
        std::int32_t offsetBefore, offsetAfter;
        bool daylightAfter;
    };
    // The changes from `fromUtc` (included) to `toUtc` (excluded), in order. A change of the
    // zone's abbreviation or daylight flag alone, which leaves the clock as it was, is none.
    std::vector<Change> ChangesBetween(std::int64_t fromUtc, std::int64_t toUtc) const;

    struct Rules;

  private:
    Zone(std::string name, std::shared_ptr<const Rules> rules);

    std::string name_;
    std::shared_ptr<const Rules> rules_;
};

}  // namespace world
