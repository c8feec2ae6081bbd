// Every text the face can show lands inside its panel of the card, for every value it can
// take, measured as the face draws it: in its font, from its place, by the text's extent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "prayer/prayer_times.h"
#include "prayer/time_texts.h"
#include "saver/face.h"
#include "saver/proverb_table.h"

namespace vancal {
namespace {

using namespace platform;

constexpr int CardWidth = 264;

// A memory context with one of the face's fonts selected.
class FaceFitTest : public testing::Test {
  protected:
    void SetUp() override { context_ = CreateCompatibleDC(HDC{}); }
    void TearDown() override {
        Use(0);
        DeleteDC(context_);
    }
    void Use(int number) {
        if (font_) {
            SelectObject(context_, saved_);
            DeleteObject(font_);
            font_ = HFONT{};
        }
        if (number == 0) return;
        font_ = CreateFaceFont(number);
        saved_ = SelectObject(context_, font_);
    }
    int Width(const std::string& text) {
        return LowWord(GetTextExtent(context_, text.c_str(), static_cast<int>(text.size())));
    }
    // The texts starting at `x` end at or before the panel's right frame, `right`.
    void ExpectEndsBy(const std::vector<std::string>& texts, int x, int right) {
        int widest = 0;
        std::string which;
        for (const std::string& text : texts) {
            if (Width(text) > widest) {
                widest = Width(text);
                which = text;
            }
        }
        EXPECT_LE(x + widest, right) << "the widest is " << which.size() << " bytes";
    }

    HDC context_;
    HFONT font_, saved_;
};

std::vector<std::string> Names(const Name20* names, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.emplace_back(names[i].c_str());
    return texts;
}

std::vector<std::string> Numbers(int first, int last) {
    std::vector<std::string> texts;
    for (int n = first; n <= last; ++n)
        texts.push_back(std::to_string(n));
    return texts;
}

// What the engine says of every day of a leap year and a common one: every star and local
// season, every sign, and every count of days they give.
struct Seen {
    std::vector<std::string> stars, seasons, dayInStar, dayInSeason, dayInSign, solarYears;
};
Seen EveryDayFacts() {
    Seen seen;
    auto add = [](std::vector<std::string>& texts, const std::string& text) {
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    };
    for (const std::int16_t year : {2024, 2025}) {
        for (std::int16_t month = 1; month <= 12; ++month) {
            for (std::int16_t day = 1; day <= MonthLength(year, month); ++day) {
                const DayFacts facts = ComputeDayFacts({year, month, day}, SaverNameSet);
                add(seen.stars, facts.starName);
                add(seen.seasons, facts.localSeasonName);
                add(seen.dayInStar, std::to_string(facts.dayInStar));
                add(seen.dayInSeason, std::to_string(facts.dayInLocalSeason));
                add(seen.dayInSign, std::to_string(facts.dayInSign));
            }
        }
    }
    for (std::int16_t year = 1850; year <= 2099; ++year) {
        add(seen.solarYears, std::to_string(SolarHijriYear({year, 1, 1})));
        add(seen.solarYears, std::to_string(SolarHijriYear({year, 12, 31})));
    }
    return seen;
}

TEST_F(FaceFitTest, NamesLandInTheirPanels) {
    const Seen seen = EveryDayFacts();
    std::vector<std::string> cities;
    for (const City& city : CityTable)
        cities.emplace_back(city.name.c_str());

    Use(2);
    ExpectEndsBy(Names(SaverNameSet.WeekdayNames, 7), 102, 224);
    Use(3);
    ExpectEndsBy(cities, 105, 176);
    Use(4);
    ExpectEndsBy(Names(SaverNameSet.GregorianMonthNames, 12), 25, 90);
    ExpectEndsBy(Names(SaverNameSet.HijriMonthNames, 12), 106, 176);
    ExpectEndsBy(Names(SaverNameSet.ZodiacNames, ZodiacRowCount), 198, 260);
    ExpectEndsBy(seen.stars, 22, 90);
    ExpectEndsBy(seen.seasons, 200, 260);
}

TEST_F(FaceFitTest, NumbersLandInTheirPanels) {
    const Seen seen = EveryDayFacts();
    Use(5);
    ExpectEndsBy(Numbers(1, 31), 43, 90);         // the Gregorian day
    ExpectEndsBy(Numbers(1850, 2099), 30, 90);    // the Gregorian year
    ExpectEndsBy(Numbers(1266, 1524), 117, 176);  // the Hijri year
    ExpectEndsBy(seen.dayInSign, 210, 260);
    ExpectEndsBy(seen.solarYears, 202, 260);
    ExpectEndsBy(seen.dayInStar, 28, 90);
    ExpectEndsBy(seen.dayInSeason, 207, 260);

    // The Hijri day, centred on the card, stays in the Hijri panel.
    Use(1);
    for (const std::string& day : Numbers(1, 30)) {
        const int start = (CardWidth - Width(day)) / 2;
        EXPECT_GE(start, 90) << day;
        EXPECT_LE(start + Width(day), 176) << day;
    }
}

// Every clock text, centred and moved 5 pixels left, lies inside the clock band's ellipse,
// and so does the box of blanks that wipes it.
TEST_F(FaceFitTest, TheClockStaysInsideItsEllipse) {
    Use(1);
    for (const std::int16_t form : {0, 1}) {
        const IntlSettings settings{form, ":"};
        for (int hour = 0; hour < 24; ++hour) {
            for (int minute = 0; minute < 60; ++minute) {
                ClockText clock;
                FormatClock(settings, hour, minute, clock);
                const int start = (CardWidth - Width(clock.text)) / 2 - 5;
                ASSERT_GE(start, 6) << clock.text;
                ASSERT_LE(start + Width(clock.text), 257) << clock.text;
            }
        }
    }
    const int blanks = Width("         ");
    EXPECT_GE((CardWidth - blanks) / 2 + 3, 6);
    EXPECT_LE((CardWidth - blanks) / 2 + 3 + blanks, 257);
}

// Every proverb, centred, stays on the card.
TEST_F(FaceFitTest, EveryProverbStaysOnTheCard) {
    Use(6);
    for (int i = 0; i < ProverbCount; ++i) {
        EXPECT_LE(Width(ProverbTable[i]), CardWidth) << i;
    }
}

// Drawn as one text from x 4, each of the six times of every line the five cities give
// falls under its own heading: the cells end at 48, 90, 132, 174, 216 and 260. No installed
// face's digits match the line's fixed blanks to the pixel: a time may reach at most 3
// pixels (its advance; its ink 2) over its cell's divider.
TEST_F(FaceFitTest, EachPrayerTimeFallsUnderItsHeading) {
    constexpr int CellEdges[] = {3, 48, 90, 132, 174, 216, 260};
    constexpr int Slack = 3;
    Use(5);
    int worst = -100;
    for (int city = 0; city < CityCount; ++city) {
        for (std::int16_t month = 1; month <= 12; ++month) {
            for (const std::int16_t day : {1, 15}) {
                for (const std::int16_t hijriMonth : {8, 9}) {  // Ramadan moves Isha
                    const PrayerTimes times =
                        ComputePrayerTimes({2026, month, day}, CityTable[city], hijriMonth);
                    PrayerTimesText line;
                    FormatPrayerTimes(times, line);
                    const std::string text = line.text;
                    // The fields are the runs of non-blanks, left to right.
                    int field = 0;
                    for (std::size_t at = 0; at < text.size() && field < 6;) {
                        if (text[at] == ' ') {
                            ++at;
                            continue;
                        }
                        const std::size_t end = text.find(' ', at);
                        const int left = 4 + Width(text.substr(0, at));
                        const int right = 4 + Width(text.substr(0, end));
                        worst = std::max(
                            {worst, CellEdges[field] - left, right - CellEdges[field + 1]});
                        ++field;
                        at = end == std::string::npos ? text.size() : end;
                    }
                    ASSERT_EQ(field, 6) << text;
                }
            }
        }
    }
    EXPECT_LE(worst, Slack);
    std::printf("the farthest a prayer time reaches over its cell: %d pixels\n", worst);
}

}  // namespace
}  // namespace vancal
