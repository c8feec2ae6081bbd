// The place options of vancal-facts: the place, its zone, and the method and the rest its
// times are computed with; or, for --stored, the city or place of the saver's settings.
#include "tools/facts/place_arguments.h"

#include <cstddef>
#include <string>
#include <utility>

#include "platform/base/strings.h"
#include "prayer/world/zone.h"
#include "settings/stored_site.h"
#include "site/place.h"
#include "tools/facts/place_search.h"
#include "tools/facts/signed_numbers.h"
#include "tools/facts/site_prayers.h"

namespace facts {
namespace {

// The names a value may take, as an error lists them: "a, b or c".
template <typename Name>
std::string NameList(int count, Name name) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (i > 0) list += i + 1 == count ? " or " : ", ";
        list += name(i);
    }
    return list;
}

std::string TimeNameList() {
    return NameList(world::TimeCount, [](int i) { return std::string(PrayerNames[i].key); });
}

static_assert(world::MaxElevation == 9000, "the --elevation error names 0 to 9000");

// The minutes --adjust adds to a time, at most two hours either way.
constexpr int MaxAdjustMinutes = 120;

// --adjust fajr=+2,isha=-1: each of the six times at most once, whole minutes.
bool ParseAdjust(std::string_view text, world::Settings& settings, std::FILE* err) {
    const std::string quoted = platform::QuotedArgument(text);
    bool given[world::TimeCount] = {};
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            return Fail(err, "--adjust " + quoted + " is not a list of NAME=MINUTES, such as " +
                                 "fajr=+2,isha=-1");
        }
        const std::string_view name = item.substr(0, equals);
        int index = 0;
        while (index < world::TimeCount && name != PrayerNames[index].key)
            ++index;
        if (index == world::TimeCount) {
            return Fail(
                err, "--adjust: " + platform::QuotedArgument(name) + " is not " + TimeNameList());
        }
        if (given[index]) return Fail(err, "--adjust: " + std::string(name) + " is given twice");
        given[index] = true;
        const std::optional<int> minutes = ParseWholeNumber(item.substr(equals + 1));
        if (!minutes || *minutes < -MaxAdjustMinutes || *minutes > MaxAdjustMinutes) {
            return Fail(err, "--adjust: " + platform::QuotedArgument(item.substr(equals + 1)) +
                                 " is not a whole number of minutes from -" +
                                 std::to_string(MaxAdjustMinutes) + " to " +
                                 std::to_string(MaxAdjustMinutes));
        }
        settings.adjustMinutes[index] = static_cast<std::int16_t>(*minutes);
        if (comma == std::string_view::npos) return true;
        rest.remove_prefix(comma + 1);
    }
}

// Takes the place the prayer times are for, computed with `settings`: every way of naming
// a place ends here.
bool UsePlace(Options& options, ResolvedPlace place, const world::Settings& settings,
              std::FILE* err) {
    if (options.city) return Fail(err, "give either --city or a place, not both");
    if (options.place) return Fail(err, "give only one place");
    options.place = PlaceRequest{std::move(place), settings};
    return true;
}

}  // namespace

bool ReadPlace(const OptionTexts& texts, Options& options, std::FILE* err) {
    auto fail = [err](const std::string& message) { return Fail(err, message); };
    world::Settings settings;
    if (texts.method) {
        const auto method = world::MethodNamed(*texts.method);
        if (!method) {
            return fail("method " + platform::QuotedArgument(*texts.method) + " is not " +
                        NameList(world::MethodCount, [](int i) {
                            return std::string(world::NameOf(static_cast<world::Method>(i)));
                        }));
        }
        settings.method = *method;
    }
    if (texts.madhab) {
        const auto madhab = world::MadhabNamed(*texts.madhab);
        if (!madhab) {
            return fail("madhab " + platform::QuotedArgument(*texts.madhab) +
                        " is not shafi or hanafi");
        }
        settings.madhab = *madhab;
    }
    if (texts.highLatitude) {
        const auto rule = world::HighLatitudeRuleNamed(*texts.highLatitude);
        if (!rule) {
            return fail("high-latitude rule " + platform::QuotedArgument(*texts.highLatitude) +
                        " is not middle-of-the-night, seventh-of-the-night or twilight-angle");
        }
        settings.highLatitude = *rule;
    }
    if (texts.adjust && !ParseAdjust(*texts.adjust, settings, err)) return false;
    settings.hijriAdjust = options.hijriAdjust;
    double elevation = 0;
    if (texts.elevation) {
        const std::optional<double> metres = ParseDecimalNumber(*texts.elevation);
        if (!metres || *metres < 0 || *metres > world::MaxElevation) {
            return fail("--elevation " + platform::QuotedArgument(*texts.elevation) +
                        " is not a height in metres from 0 to 9000");
        }
        elevation = *metres;
    }

    std::optional<world::Zone> zone;
    if (texts.zone) {
        zone = world::Zone::Named(*texts.zone);
        if (!zone) {
            return fail("zone " + platform::QuotedArgument(*texts.zone) +
                        " is not in the time zone database (such as Europe/London)");
        }
    }
    if (texts.place && texts.placeName)
        return fail("give either --place or --place-name, not both");
    if (texts.placeName) {
        // The best match of the city database, in its own zone.
        if (zone) return fail("--place-name takes the place's own zone; leave out --zone");
        int status = ExitBadCommandLine;
        const auto found = ResolvePlaceName(*texts.placeName, err, status);
        if (!found) {
            options.failure = status;
            return false;
        }
        auto placeZone = world::Zone::Named(found->zone);
        if (!placeZone) {
            return fail("the zone " + platform::QuotedArgument(found->zone) + " of " +
                        platform::QuotedArgument(found->latinName) +
                        " is not in the time zone database");
        }
        return UsePlace(
            options,
            {found->name, {found->latitude, found->longitude, elevation}, std::move(*placeZone)},
            settings, err);
    }
    if (!texts.place) {
        if (zone) return fail("--zone needs --place LAT,LON");
        if (texts.method || texts.madhab || texts.highLatitude || texts.adjust || texts.elevation) {
            return fail(
                "--method, --madhab, --high-latitude, --adjust and --elevation need --place");
        }
        return true;
    }
    const std::string_view text = *texts.place;
    const std::size_t comma = text.find(',');
    const std::optional<double> latitude =
        comma == std::string_view::npos ? std::nullopt : ParseDecimalNumber(text.substr(0, comma));
    const std::optional<double> longitude =
        comma == std::string_view::npos ? std::nullopt : ParseDecimalNumber(text.substr(comma + 1));
    if (!latitude || !longitude) {
        return fail("--place " + platform::QuotedArgument(text) +
                    " is not LAT,LON in degrees, such as 21.4225,39.8262");
    }
    if (*latitude < -90 || *latitude > 90) {
        return fail("latitude " + platform::QuotedArgument(text.substr(0, comma)) +
                    " is not from -90 to 90");
    }
    if (*longitude < -180 || *longitude > 180) {
        return fail("longitude " + platform::QuotedArgument(text.substr(comma + 1)) +
                    " is not from -180 to 180");
    }
    if (!zone) return fail("--place needs --zone ZONE, such as --zone Asia/Riyadh");
    return UsePlace(options,
                    {std::string(text), {*latitude, *longitude, elevation}, std::move(*zone)},
                    settings, err);
}

// Takes the city or place of the saver's settings, as the card shows it: a place that cannot
// be used stands as Riyadh, with a word on why.
bool UseStoredSite(const StoredSettings& stored, Options& options, std::FILE* err) {
    if (options.city || options.place) {
        return Fail(err,
                    "--stored takes the city or place of the settings; leave out --city and "
                    "--place");
    }
    const vancal::StoredSite chosen =
        stored.site
            ? *stored.site
            : vancal::SiteOfCountry(vancal::DefaultCountry, std::nullopt, options.hijriAdjust);
    if (chosen.problem != nullptr)
        std::fprintf(err, "vancal-facts: %s; giving Riyadh's prayer times\n", chosen.problem);
    if (!chosen.site.place) {
        options.city = chosen.site.city;
        return true;
    }
    const vancal::PrayerPlace& place = *chosen.site.place;
    options.place = PlaceRequest{{place.name, place.position, *chosen.site.zone},
                                 vancal::PrayerSettingsOf(place, options.hijriAdjust)};
    return true;
}

}  // namespace facts
