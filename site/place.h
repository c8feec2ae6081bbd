// A place anywhere that the prayer times are worked out for, beyond the five cities: where
// it is, its clock, and the method and madhab of its times.
#pragma once

#include <cstdint>
#include <string>

#include "prayer/world/world_times.h"

namespace vancal {

struct PrayerPlace {
    std::string name;  // UTF-8; may hold letters code page 1256 has not
    world::Place position;
    std::string zone;  // an IANA zone
    world::Method method = world::Method::UmmAlQura;
    world::Madhab madhab = world::Madhab::Shafi;

    friend bool operator==(const PrayerPlace& a, const PrayerPlace& b) {
        return a.name == b.name && a.position.latitude == b.position.latitude &&
               a.position.longitude == b.position.longitude &&
               a.position.elevation == b.position.elevation && a.zone == b.zone &&
               a.method == b.method && a.madhab == b.madhab;
    }
};

// The settings of the place's times: its method and madhab, and the moon-sighting adjustment
// that the Ramadan rule reads its Hijri month under.
inline world::Settings PrayerSettingsOf(const PrayerPlace& place, std::int16_t hijriAdjust) {
    world::Settings settings;
    settings.method = place.method;
    settings.madhab = place.madhab;
    settings.hijriAdjust = hijriAdjust;
    return settings;
}

}  // namespace vancal
