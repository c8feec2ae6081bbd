// Time zones through ICU's copy of the IANA database: GCC 12's library has no chrono zones.
#include "prayer/world/zone.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace world {

// The zone's offsets from 1900 to 2200 as a table of transitions, read from ICU once, so
// that an offset is a binary search; ICU itself answers outside it.
struct Zone::Rules {
    std::unique_ptr<icu::TimeZone> zone;
    std::vector<std::int64_t> starts;   // seconds since 1970, ascending
    std::vector<std::int32_t> offsets;  // from that start on
    std::int64_t end = 0;

    std::int32_t IcuOffset(std::int64_t utcSeconds) const {
        std::int32_t raw = 0;
        std::int32_t daylight = 0;
        UErrorCode status = U_ZERO_ERROR;
        zone->getOffset(static_cast<UDate>(utcSeconds) * 1000.0, false, raw, daylight, status);
        return U_FAILURE(status) ? 0 : (raw + daylight) / 1000;
    }
};

namespace {

constexpr std::int64_t TableStart = -2208988800;  // 1900-01-01
constexpr std::int64_t TableEnd = 7258118400;     // 2200-01-01

void FillTable(Zone::Rules& rules) {
    rules.starts.push_back(TableStart);
    rules.offsets.push_back(rules.IcuOffset(TableStart));
    rules.end = TableEnd;
    const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(rules.zone.get());
    if (basic == nullptr) {
        rules.end = TableStart;  // ICU answers every instant
        return;
    }
    icu::TimeZoneTransition transition;
    UDate after = static_cast<UDate>(TableStart) * 1000.0;
    while (basic->getNextTransition(after, false, transition)) {
        after = transition.getTime();
        const auto start = static_cast<std::int64_t>(after / 1000.0);
        if (start >= TableEnd) break;
        const icu::TimeZoneRule* to = transition.getTo();
        rules.starts.push_back(start);
        rules.offsets.push_back((to->getRawOffset() + to->getDSTSavings()) / 1000);
    }
}

}  // namespace

Zone::Zone(std::string name, std::shared_ptr<const Rules> rules)
    : name_(std::move(name)), rules_(std::move(rules)) {}

std::optional<Zone> Zone::Named(std::string_view name) {
    const icu::UnicodeString id = icu::UnicodeString::fromUTF8(
        icu::StringPiece(name.data(), static_cast<std::int32_t>(name.size())));
    icu::UnicodeString canonical;
    UBool systemZone = false;
    UErrorCode status = U_ZERO_ERROR;
    icu::TimeZone::getCanonicalID(id, canonical, systemZone, status);
    // A custom "GMT+3" is no zone of the database; nor is the unknown zone ICU falls back to.
    if (U_FAILURE(status) || !systemZone || name.empty()) return std::nullopt;
    auto rules = std::make_shared<Rules>();
    rules->zone.reset(icu::TimeZone::createTimeZone(id));
    icu::UnicodeString created;
    rules->zone->getID(created);
    if (created == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) return std::nullopt;
    FillTable(*rules);
    return Zone(std::string(name), std::move(rules));
}

std::int32_t Zone::OffsetAt(std::int64_t utcSeconds) const noexcept {
    const Rules& rules = *rules_;
    if (utcSeconds < rules.starts.front() || utcSeconds >= rules.end) {
        return rules.IcuOffset(utcSeconds);
    }
    const auto at = std::upper_bound(rules.starts.begin(), rules.starts.end(), utcSeconds);
    return rules.offsets[static_cast<std::size_t>(at - rules.starts.begin() - 1)];
}

}  // namespace world
