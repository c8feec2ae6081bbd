// Prayer times beside those of adhan, the npm prayer-time library, over the committed sample
// adhan_sample.txt: random place-days with every method, both madhabs and the three
// high-latitude rules. Every time agrees to the minute, but the few disagreements listed
// below with their reasons, and a time whose seconds sit on the rounding's edge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "prayer/world/world_times.h"

namespace world {
namespace {

// Ours and adhan's seconds before the rounding agree within a tenth of a second over the
// sample (0.05 s at worst when it was written); only a time this near the edge may round to
// the other minute.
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

// Whether adhan's instant, `second` into its minute, lies on the edge of the method's rounding:
// the half minute, or the whole minute for the method that rounds up.
bool NearEdge(double second, Method method) {
    if (method == Method::Singapore) return second < EdgeSeconds || second > 60 - EdgeSeconds;
    return std::fabs(second - 30) < EdgeSeconds;
}

TEST(AdhanSample, EveryTimeAgreesButTheKnownDisagreements) {
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "adhan_sample.txt");
    ASSERT_TRUE(file) << "adhan_sample.txt beside this test";
    int lines = 0, known = 0, edgeMinutes = 0;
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
                const bool edge = NearEdge(std::stod(line.seconds[i]), line.settings.method);
                EXPECT_TRUE(edge) << "ours " << mine << ", adhan " << line.minutes[i];
                EXPECT_LE(std::llabs(std::stoll(mine) - std::stoll(line.minutes[i])), 1);
                ++edgeMinutes;
            }
        }
    }
    EXPECT_EQ(lines, 360);
    EXPECT_EQ(known, static_cast<int>(std::size(Known)));
    std::printf("%d place-days, %d times: %d known disagreements, %d a minute apart on the edge\n",
                lines, lines * TimeCount, known, edgeMinutes);
}

}  // namespace
}  // namespace world
