// Time zones through ICU's copy of the IANA database: GCC 12's library has no chrono zones.
#include "prayer/world/zone.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <utility>

namespace world {

struct Zone::Rules {
    std::unique_ptr<icu::TimeZone> zone;
};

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
    return Zone(std::string(name), std::move(rules));
}

std::int32_t Zone::OffsetAt(std::int64_t utcSeconds) const noexcept {
    std::int32_t raw = 0;
    std::int32_t daylight = 0;
    UErrorCode status = U_ZERO_ERROR;
    rules_->zone->getOffset(static_cast<UDate>(utcSeconds) * 1000.0, false, raw, daylight, status);
    if (U_FAILURE(status)) return 0;
    return (raw + daylight) / 1000;
}

}  // namespace world
