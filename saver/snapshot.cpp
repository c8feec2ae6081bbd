// The card drawn offscreen by the saver's own window procedure, its first tick, and saved.
#include "saver/snapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "engine/date_reading.h"
#include "platform/base/strings.h"
#include "platform/scrnsave/scrnsave.h"
#include "prayer/prayer_times.h"
#include "saver/program.h"
#include "saver/state.h"
#include "site/site.h"
#include "tools/place_options/named_place.h"

namespace vancal {
namespace {

using namespace platform;

constexpr int BadUsage = 2;
constexpr const char* Usage =
    "usage: vancal --snapshot FILE.png [--date YYYY-MM-DD] [--time HH:MM]\n"
    "              [--city N | --place-name TEXT [--method M] [--madhab shafi|hanafi]]\n";

// The time the snapshot's card shows, as the clock would give it.
std::tm snapshotTime{};
std::tm SnapshotTime() {
    return snapshotTime;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "vancal: %s\n%s", why.c_str(), Usage);
    return BadUsage;
}

// Reads exactly `digits` decimal digits at `text`.
bool Digits(const char* text, int digits, int& value) {
    value = 0;
    for (int i = 0; i < digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

enum class DateText : std::uint8_t { Day, Malformed, NoSuchDay };

DateText ParseDate(const char* text, GregorianDate& date) {
    const std::optional<DateFields> fields = ReadDateText(text);
    if (!fields) return DateText::Malformed;
    const auto [year, month, day] = *fields;
    // The saver's clock gives Gregorian days only, from the calendar's first day on.
    if (year < 1583 || month < 1 || month > 12) return DateText::NoSuchDay;
    const GregorianDate read{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                             static_cast<std::int16_t>(day)};
    if (day < 1 || day > MonthLength(read.year, read.month)) return DateText::NoSuchDay;
    date = read;
    return DateText::Day;
}

// The best match of the city database for `name`, with the method and madhab given; the
// status to end with when there is none, after one line.
std::optional<PrayerPlace> FindPlace(const char* name, world::Method method, world::Madhab madhab,
                                     int& status) {
    place_options::NamedPlace found = place_options::FindPlace(name);
    switch (found.result) {
        case place_options::NamedPlace::Result::Found:
            break;
        case place_options::NamedPlace::Result::NoDatabase:
            std::fprintf(stderr, "vancal: cannot read the places: %s\n", found.error.c_str());
            status = EXIT_FAILURE;
            return std::nullopt;
        case place_options::NamedPlace::Result::NoMatch:
            status = Fail("no place is named " + QuotedArgument(name));
            return std::nullopt;
    }
    places::Place& place = found.place;
    return PrayerPlace{std::move(place.name),
                       {place.latitude, place.longitude},
                       std::move(place.zone),
                       method,
                       madhab};
}

bool ParseTime(const char* text, int& hour, int& minute) {
    return std::strlen(text) == 5 && text[2] == ':' && Digits(text, 2, hour) &&
           Digits(text + 3, 2, minute) && hour <= 23 && minute <= 59;
}

// What the snapshot's command line asks for.
struct SnapshotRequest {
    const char* file = nullptr;
    GregorianDate date;
    int hour = 0, minute = 0;
    int city = -1;  // none given
    std::optional<PrayerPlace> place;
    std::optional<Site> site;  // the place's, with its zone
};

// Reads the command line into `request`, which holds the clock's reading; 0, or the status
// to end with after one line.
int ReadSnapshotArguments(int argc, char** argv, SnapshotRequest& request) {
    const char* placeName = nullptr;
    std::optional<world::Method> method;
    std::optional<world::Madhab> madhab;
    for (int i = 1; i < argc; i += 2) {
        const char* option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(option, "--snapshot") == 0 && request.file == nullptr && value != nullptr) {
            request.file = value;
        } else if (std::strcmp(option, "--date") == 0 && value != nullptr) {
            switch (ParseDate(value, request.date)) {
                case DateText::Day:
                    break;
                case DateText::Malformed:
                    return Fail(QuotedArgument(value) + " is not a date YYYY-MM-DD");
                case DateText::NoSuchDay:
                    return Fail(QuotedArgument(value) +
                                " is not a day of the calendar (1583-01-01 on)");
            }
        } else if (std::strcmp(option, "--time") == 0 && value != nullptr) {
            if (!ParseTime(value, request.hour, request.minute)) {
                return Fail(QuotedArgument(value) + " is not a time HH:MM");
            }
        } else if (std::strcmp(option, "--city") == 0 && value != nullptr) {
            char* end = nullptr;
            const long number = std::strtol(value, &end, 10);
            if (*value == 0 || *end != 0 || number < 0 || number >= CityCount) {
                return Fail(QuotedArgument(value) + " is not a city: give 0 to " +
                            std::to_string(CityCount - 1));
            }
            request.city = static_cast<int>(number);
        } else if (std::strcmp(option, "--place-name") == 0 && value != nullptr) {
            placeName = value;
        } else if (std::strcmp(option, "--method") == 0 && value != nullptr) {
            method = world::MethodNamed(value);
            if (!method) return Fail(QuotedArgument(value) + " is not a method");
        } else if (std::strcmp(option, "--madhab") == 0 && value != nullptr) {
            madhab = world::MadhabNamed(value);
            if (!madhab)
                return Fail(QuotedArgument(value) + " is not a madhab: give shafi or hanafi");
        } else {
            return Fail(value == nullptr ? QuotedArgument(option) + " wants a value"
                                         : QuotedArgument(option) + " is not an option here");
        }
    }
    if (request.file == nullptr) return Fail("--snapshot wants a file name");
    if (placeName != nullptr && request.city >= 0)
        return Fail("--city and --place-name exclude each other");
    if (placeName == nullptr && (method || madhab))
        return Fail(std::string(method ? "--method" : "--madhab") + " wants --place-name");
    if (placeName != nullptr) {
        std::optional<PrayerPlace>& place = request.place;
        int status = 0;
        place = FindPlace(placeName, method.value_or(world::Method::UmmAlQura),
                          madhab.value_or(world::Madhab::Shafi), status);
        if (!place) return status;
        request.site = PlaceSite(*place, 0);
        if (!request.site) {
            std::fprintf(stderr, "vancal: the system has no time zone %s\n",
                         QuotedArgument(place->zone).c_str());
            return EXIT_FAILURE;
        }
    }
    return 0;
}

}  // namespace

int RunSnapshot(int argc, char** argv) {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &snapshotTime);
    SnapshotRequest request;
    request.date = DateOfClockFields(snapshotTime);
    request.hour = snapshotTime.tm_hour;
    request.minute = snapshotTime.tm_min;
    if (const int status = ReadSnapshotArguments(argc, argv, request); status != 0) return status;
    const GregorianDate date = request.date;
    const int city = request.city;
    const char* const file = request.file;

    snapshotTime.tm_year = date.year - 1900;
    snapshotTime.tm_mon = date.month - 1;
    snapshotTime.tm_mday = date.day;
    // The engine counts weekdays from Saturday, the clock from Sunday.
    snapshotTime.tm_wday = (WeekdayOf(ToDayNumber(date)) + 6) % 7;
    snapshotTime.tm_hour = request.hour;
    snapshotTime.tm_min = request.minute;
    saver.readLocalTime = SnapshotTime;

    // Drawn offscreen, whatever display there may be.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!StartDesktop(argc, argv)) {
        std::fprintf(stderr, "vancal: the drawing surface could not be started\n");
        return EXIT_FAILURE;
    }
    const HINSTANCE instance = StartScreenSaverLibrary(Program);
    RegisterScreenSaverClass(Program);
    // A window as wide as the smallest screen the card slides on without turning at once.
    const HWND window =
        CreateWindow(ScreenSaverClassName, nullptr, WS_POPUP, 0, 0, 640, 480, HWND{}, instance, 0);
    if (!window || !saver.window.card) {
        std::fprintf(stderr, "vancal: the card could not be drawn\n");
        if (window) DestroyWindow(window);
        return EXIT_FAILURE;
    }
    // The city or place asked for, whatever the settings say, with the moon-sighting
    // adjustment and the added minutes that the window read with them.
    if (request.place) {
        saver.store.place = std::move(request.place);
        saver.store.settings.COUNTRY = PlaceCountry;
        SelectActiveCity();
    } else if (city >= 0) {
        saver.store.settings.COUNTRY = static_cast<std::uint16_t>(city);
        SelectActiveCity();
    }
    SendMessage(window, WM_TIMER, AnimationTimer, 0);  // the first tick draws the face
    const bool saved = SaveBitmapAsPng(saver.window.card, file);
    const int why = errno;
    DestroyWindow(window);
    if (!saved) {
        std::fprintf(stderr, "vancal: cannot write %s: %s\n", QuotedArgument(file).c_str(),
                     std::strerror(why));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace vancal
