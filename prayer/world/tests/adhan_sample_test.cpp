// Prayer times beside those of adhan, the npm prayer-time library, over the committed sample
// adhan_sample.txt: random place-days with every method, both madhabs and the three
// high-latitude rules. Every time agrees to the minute, but the few disagreements listed
// below with their reasons, and the times where adhan's one correction of Meeus leaves its
// seconds off: there the second computation of the sun gives our minute.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "prayer/world/tests/reference_sun.h"
#include "prayer/world/world_times.h"

namespace world {
namespace {

// adhan steps from its first guess at an angle's time by the altitude's error over a rate
// that leaves out the altitude's cosine: a step 5% short at 18° below the horizon, 20% at
// Asr's altitudes, so that its Fajr, Isha and Asr fall up to 15 seconds early or late, and
// near the night's lowest point, where that rate falls to nothing, minutes. Where its minute
// is not ours, the second computation's instant rounds to ours, or lies within this of the
// rounding's edge.
constexpr double EdgeSeconds = 1.0;

struct KnownDisagreement {
    const char* placeDay;  // the line's first four fields
    TimeIndex time;
    const char* reason;
};

const KnownDisagreement Known[] = {
    {"69.3517 134.4956 Etc/GMT-9 2011-12-02", Asr,
     "the polar night: the sun stays below the horizon at noon (zenith 91.3°), so no shadow "
     "marks Asr; adhan's shadow from the tangent of a zenith past 90° still gives a time"},
    {"68.7500 138.8945 Asia/Ust-Nera 2010-01-09", Asr,
     "the polar night again (zenith 91.0° at noon)"},
    {"-56.4209 -178.1621 Pacific/Chatham 2038-03-19", Asr,
     "adhan's short step leaves its Asr a minute early; the second computation cannot judge, "
     "the transit falling 30 s after 0h UT, so that it takes the noon shadow from the next "
     "day's declination, where ours and adhan's take the sun's day's"},
};

struct SampleLine {
    std::string placeDay, text;
    Place place;
    std::string zone;
    vancal::GregorianDate date;
    Settings settings;
    std::string minutes[TimeCount], seconds[TimeCount];
};

bool Read(const std::string& text, SampleLine& line) {
    std::istringstream in(text);
    std::string lat, lon, date, method, madhab, rule;
    if (!(in >> lat >> lon >> line.zone >> date >> method >> madhab >> rule)) return false;
    for (std::string& minute : line.minutes)
        in >> minute;
    for (std::string& second : line.seconds)
        in >> second;
    int year = 0, month = 0, day = 0;
    const auto m = MethodNamed(method);
    const auto h = MadhabNamed(madhab);
    const auto r = HighLatitudeRuleNamed(rule);
    if (!in || std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day) != 3 || !m || !h || !r)
        return false;
    line.text = text;
    line.placeDay = lat + ' ' + lon + ' ' + line.zone + ' ' + date;
    line.place = {std::stod(lat), std::stod(lon)};
    line.date = {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                 static_cast<std::int16_t>(day)};
    line.settings.method = *m;
    line.settings.madhab = *h;
    line.settings.highLatitude = *r;
    return true;
}

const KnownDisagreement* KnownFor(const SampleLine& line, int time) {
    for (const KnownDisagreement& known : Known) {
        if (line.placeDay == known.placeDay && known.time == time) return &known;
    }
    return nullptr;
}

constexpr reference::Figures FiguresOf[] = {reference::MuslimWorldLeague,
                                            reference::Egyptian,
                                            reference::Karachi,
                                            reference::UmmAlQura,
                                            reference::Dubai,
                                            reference::Moonsighting,
                                            reference::NorthAmerica,
                                            reference::Kuwait,
                                            reference::Qatar,
                                            reference::Singapore,
                                            reference::Tehran,
                                            reference::Turkey,
                                            reference::Jakim,
                                            reference::Kemenag};
static_assert(std::size(FiguresOf) == MethodCount);

// The minute the second computation of the sun gives for time `index`, and whether its
// instant lies within EdgeSeconds of the next or the last minute.
struct SecondMinute {
    std::optional<std::int64_t> minute;
    bool nearEdge = false;
};

SecondMinute SecondComputationOf(const SampleLine& line, const Zone& zone, int hijriMonth,
                                 int index) {
    const reference::Figures& figures = FiguresOf[static_cast<int>(line.settings.method)];
    const std::int64_t localMidnight =
        (std::int64_t{vancal::ToDayNumber(line.date)} - vancal::UnixEpochDay) * 86400;
    const int ramadan = line.settings.method == Method::UmmAlQura && hijriMonth == 9 ? 30 : 0;
    const std::optional<double> instant =
        reference::Times({figures, line.place.latitude, line.place.longitude, line.date,
                          zone.OffsetAt(localMidnight + 43200) / 60, line.settings.madhab,
                          line.settings.highLatitude, ramadan})[index];
    if (!instant) return {};
    const std::int64_t minute = reference::PublishedMinute(*instant, figures.roundUp);
    return {minute,
            reference::PublishedMinute(*instant - EdgeSeconds, figures.roundUp) != minute ||
                reference::PublishedMinute(*instant + EdgeSeconds, figures.roundUp) != minute};
}

TEST(AdhanSample, EveryTimeAgreesButTheKnownDisagreements) {
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "adhan_sample.txt");
    ASSERT_TRUE(file) << "adhan_sample.txt beside this test";
    int lines = 0, known = 0, adhanOff = 0;
    std::string text;
    while (std::getline(file, text)) {
        if (text.empty() || text[0] == '#') continue;
        SampleLine line;
        ASSERT_TRUE(Read(text, line)) << text;
        SCOPED_TRACE(line.text);
        ++lines;
        const std::optional<Zone> zone = Zone::Named(line.zone);
        ASSERT_TRUE(zone);
        const DayTimes ours = ComputeDayTimes(line.place, *zone, line.date, line.settings);
        for (int i = 0; i < TimeCount; ++i) {
            SCOPED_TRACE(i);
            const std::string mine =
                ours.times[i].found ? std::to_string(ours.times[i].utcMinute) : "-";
            const KnownDisagreement* reason = KnownFor(line, i);
            if (reason) {
                // A listed disagreement stays one, or it leaves the list.
                EXPECT_NE(mine, line.minutes[i]) << reason->reason;
                ++known;
            } else if (mine != line.minutes[i]) {
                ASSERT_NE(mine, "-");
                ASSERT_NE(line.minutes[i], "-");
                const SecondMinute second = SecondComputationOf(line, *zone, ours.hijriMonth, i);
                ASSERT_TRUE(second.minute);
                EXPECT_TRUE(second.nearEdge || *second.minute == ours.times[i].utcMinute)
                    << "ours " << mine << ", adhan " << line.minutes[i] << ", the second "
                    << *second.minute;
                ++adhanOff;
            }
        }
    }
    EXPECT_EQ(lines, 360);
    EXPECT_EQ(known, static_cast<int>(std::size(Known)));
    std::printf(
        "%d place-days, %d times: %d known disagreements, %d where adhan's seconds are off\n",
        lines, lines * TimeCount, known, adhanOff);
}

}  // namespace
}  // namespace world
