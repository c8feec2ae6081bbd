// Every text the face can show, for every value it can take, drawn as the face draws it (its
// font, its place) and measured by its ink: the pixels it draws. Each stays inside its
// panel, off and clear of the artwork's lines, and clear of every other text.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "places/place_database.h"
#include "platform/scrnsave/scrnsave.h"
#include "platform/ui/objects.h"
#include "platform/ui/ui.h"
#include "prayer/prayer_times.h"
#include "prayer/time_texts.h"
#include "saver/face.h"
#include "saver/place_name.h"
#include "saver/program.h"
#include "saver/proverb_table.h"

namespace vancal {
namespace {

using namespace platform;

constexpr int CardWidth = 264, CardHeight = 302;

// Which of the card's pixels a text, or a set of texts, draws on.
struct Ink {
    std::vector<std::uint8_t> on =
        std::vector<std::uint8_t>(std::size_t{CardWidth} * CardHeight, 0);
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < CardWidth && y < CardHeight && on[y * CardWidth + x] != 0;
    }
    // Whether a pixel of this ink is at (x, y) or next to it.
    bool Near(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(x + dx, y + dy)) return true;
        return false;
    }
};

// One text of the face: its font, and where it starts, or the row it is centred on.
struct Field {
    const char* name;
    int font;
    QRect panel;  // the inside of its panel, where its ink may go
    Ink ink;      // of every value it can take
};

class FaceFitTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        const HINSTANCE instance = StartScreenSaverLibrary(Program);
        const HBITMAP card = LoadBitmap(instance, "BounceDIB");
        ASSERT_TRUE(card);
        artwork_ = detail::Find(card)->image;
        DeleteObject(card);
    }
    void SetUp() override {
        context_ = CreateCompatibleDC(HDC{});
        bitmap_ = CreateCompatibleBitmap(context_, CardWidth, CardHeight);
        previous_ = SelectObject(context_, bitmap_);
        SetBkMode(context_, TRANSPARENT);
    }
    void TearDown() override {
        Use(0);
        SelectObject(context_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(context_);
    }
    void Use(int font) {
        if (font_) {
            SelectObject(context_, savedFont_);
            DeleteObject(font_);
            font_ = HFONT{};
        }
        if (font == 0) return;
        font_ = CreateFaceFont(font);
        savedFont_ = SelectObject(context_, font_);
    }
    int Width(const std::string& text) { return TextWidth(context_, text.c_str()); }
    static int Centred(int width) { return (CardWidth - width) / 2; }

    // Draws on a white card, by `draw`, and adds what it drew to `ink`.
    template <typename Draw>
    void AddInk(Ink& ink, Draw draw) {
        const RECT all{0, 0, CardWidth, CardHeight};
        FillRect(context_, &all, GetStockBrush(WHITE_BRUSH));
        draw();
        const QImage& image = detail::Find(bitmap_)->image;
        for (int y = 0; y < CardHeight; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < CardWidth; ++x)
                if ((row[x] & 0xFFFFFF) != 0xFFFFFF) ink.on[y * CardWidth + x] = 1;
        }
    }
    void AddText(Ink& ink, int x, int y, const std::string& text) {
        AddInk(ink, [&] { TextOut(context_, x, y, text.c_str(), static_cast<int>(text.size())); });
    }
    // Every value at one place, in the field's font.
    Field At(const char* name, int font, QRect panel, int x, int y,
             const std::vector<std::string>& texts) {
        Field field{name, font, panel, {}};
        Use(font);
        for (const std::string& text : texts)
            AddText(field.ink, x, y, text);
        return field;
    }
    Field Centred(const char* name, int font, QRect panel, int shift, int y,
                  const std::vector<std::string>& texts) {
        Field field{name, font, panel, {}};
        Use(font);
        for (const std::string& text : texts)
            AddText(field.ink, Centred(Width(text)) + shift, y, text);
        return field;
    }

    // A pixel of the artwork's lines and printing: anything but its white and its grey bands.
    static bool IsLine(int x, int y) {
        const QRgb pixel = artwork_.pixel(x, y) & 0xFFFFFF;
        return pixel != 0xFFFFFF && pixel != 0xC0C0C0;
    }
    // Each field inside its panel and clear of the artwork's lines; each two clear of each
    // other.
    static void ExpectEachClear(const std::vector<Field>& fields) {
        for (const Field& field : fields) {
            int outside = 0, onLines = 0, inked = 0;
            for (int y = 0; y < CardHeight; ++y) {
                for (int x = 0; x < CardWidth; ++x) {
                    if (!field.ink.At(x, y)) continue;
                    ++inked;
                    if (!field.panel.contains(x, y)) ++outside;
                }
            }
            for (int y = 0; y < CardHeight; ++y)
                for (int x = 0; x < CardWidth; ++x)
                    if (IsLine(x, y) && field.ink.Near(x, y)) ++onLines;
            EXPECT_GT(inked, 0) << field.name;
            EXPECT_EQ(outside, 0) << field.name << ": ink pixels outside its panel";
            EXPECT_EQ(onLines, 0) << field.name << ": line pixels its ink is on or touches";
        }
        for (std::size_t a = 0; a < fields.size(); ++a) {
            for (std::size_t b = a + 1; b < fields.size(); ++b) {
                int touching = 0;
                for (int y = 0; y < CardHeight; ++y)
                    for (int x = 0; x < CardWidth; ++x)
                        if (fields[a].ink.At(x, y) && fields[b].ink.Near(x, y)) ++touching;
                EXPECT_EQ(touching, 0) << fields[a].name << " and " << fields[b].name;
            }
        }
    }

    static inline QImage artwork_;
    HDC context_;
    HBITMAP bitmap_, previous_;
    HFONT font_, savedFont_;
};

std::vector<std::string> Names(const Name20* names, int count) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(count));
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
// season, and every count of days they and the signs give; the solar-Hijri years of the
// Gregorian years 1850 to 2099.
struct Seen {
    std::set<std::string> stars, seasons, dayInStar, dayInSeason, dayInSign, solarYears;
};
Seen EveryDayFacts() {
    Seen seen;
    for (const std::int16_t year : std::initializer_list<std::int16_t>{2024, 2025}) {
        for (std::int16_t month = 1; month <= 12; ++month) {
            for (std::int16_t day = 1; day <= MonthLength(year, month); ++day) {
                const DayFacts facts = ComputeDayFacts({year, month, day}, SaverNameSet);
                seen.stars.insert(facts.starName);
                seen.seasons.insert(facts.localSeasonName);
                seen.dayInStar.insert(std::to_string(facts.dayInStar));
                seen.dayInSeason.insert(std::to_string(facts.dayInLocalSeason));
                seen.dayInSign.insert(std::to_string(facts.dayInSign));
            }
        }
    }
    for (std::int16_t year = 1850; year <= 2099; ++year) {
        seen.solarYears.insert(std::to_string(SolarHijriYear({year, 1, 1})));
        seen.solarYears.insert(std::to_string(SolarHijriYear({year, 12, 31})));
    }
    return seen;
}

std::vector<std::string> All(const std::set<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

// The inside of a row's panel, where its ink may go.
QRect PanelOf(const FaceRow& row) {
    const RECT& panel = row.panel;
    return {panel.left, panel.top, panel.right - panel.left, panel.bottom - panel.top};
}
const QRect CityCell = PanelOf(RowOf(FaceField::City));

// Every line the prayer times of 2026 give in the five cities, in Ramadan or not.
std::set<std::string> EveryPrayerLine() {
    std::set<std::string> lines;
    for (const City& city : CityTable) {
        for (std::int16_t month = 1; month <= 12; ++month) {
            for (std::int16_t day = 1; day <= MonthLength(2026, month); ++day) {
                for (const std::int16_t hijriMonth :
                     std::initializer_list<std::int16_t>{8, 9}) {  // Ramadan moves Isha
                    PrayerTimesText line;
                    FormatPrayerTimes(ComputePrayerTimes({2026, month, day}, city, hijriMonth),
                                      line);
                    lines.insert(line.text);
                }
            }
        }
    }
    return lines;
}

TEST_F(FaceFitTest, EveryTextIsClearOfTheLinesAndOfEveryOtherText) {
    const Seen seen = EveryDayFacts();
    std::vector<std::string> cities, clocks;
    for (const City& city : CityTable)
        cities.emplace_back(city.name.c_str());
    for (const std::int16_t form :
         std::initializer_list<std::int16_t>{0, 1}) {  // the 12- and the 24-hour clock
        for (int hour = 0; hour < 24; ++hour) {
            for (int minute = 0; minute < 60; ++minute) {
                ClockText clock;
                FormatClock({form, ":"}, hour, minute, clock);
                clocks.emplace_back(clock.text);
            }
        }
    }
    std::vector<std::string> proverbs(ProverbTable.begin(), ProverbTable.end());
    // Every value each row can take; the prayer times' lines are drawn cell by cell below.
    struct Values {
        FaceField field;
        std::vector<std::string> texts;
    };
    const Values values[] = {
        {FaceField::HijriDay, Numbers(1, 30)},
        {FaceField::Clock, clocks},
        {FaceField::Weekday, Names(SaverNameSet.WeekdayNames, 7)},
        {FaceField::City, cities},
        {FaceField::GregorianMonth, Names(SaverNameSet.GregorianMonthNames, 12)},
        {FaceField::HijriMonth, Names(SaverNameSet.HijriMonthNames, 12)},
        {FaceField::ZodiacName, Names(SaverNameSet.ZodiacNames, ZodiacRowCount)},
        {FaceField::StarName, All(seen.stars)},
        {FaceField::LocalSeasonName, All(seen.seasons)},
        {FaceField::GregorianDay, Numbers(1, 31)},
        {FaceField::GregorianYear, Numbers(1850, 2099)},
        {FaceField::HijriYear, Numbers(1266, 1524)},
        {FaceField::DayInSign, All(seen.dayInSign)},
        {FaceField::SolarHijriYear, All(seen.solarYears)},
        {FaceField::DayInStar, All(seen.dayInStar)},
        {FaceField::DayInLocalSeason, All(seen.dayInSeason)},
        {FaceField::Proverb, proverbs},
    };
    std::vector<Field> fields;
    for (const FaceRow& row : FaceRows) {
        if (row.layout == FaceLayout::PrayerCells) continue;
        const auto* of = std::find_if(std::begin(values), std::end(values),
                                      [&](const Values& v) { return v.field == row.field; });
        ASSERT_NE(of, std::end(values)) << row.name << ": no values to draw";
        fields.push_back(row.layout == FaceLayout::Centred
                             ? Centred(row.name, row.font, PanelOf(row), row.x, row.y, of->texts)
                             : At(row.name, row.font, PanelOf(row), row.x, row.y, of->texts));
    }

    const FaceRow& prayerRow = RowOf(FaceField::PrayerTimes);
    const QRect prayerPanel = PanelOf(prayerRow);
    Field prayerTimes{prayerRow.name, prayerRow.font, prayerPanel, {}};
    Use(prayerRow.font);
    for (const std::string& line : EveryPrayerLine()) {
        Ink one;
        AddInk(one, [&] { DrawPrayerTimes(context_, 0, 0, line.c_str()); });
        // Each of the six cells holds one time.
        for (int cell = 0; cell < 6; ++cell) {
            bool inked = false;
            for (int x = PrayerCellLines[cell] + 1; x < PrayerCellLines[cell + 1] && !inked; ++x)
                for (int y = prayerPanel.top(); y <= prayerPanel.bottom() && !inked; ++y)
                    inked = one.At(x, y);
            EXPECT_TRUE(inked) << line << ": cell " << cell;
        }
        for (std::size_t i = 0; i < one.on.size(); ++i)
            prayerTimes.ink.on[i] |= one.on[i];
    }
    fields.push_back(prayerTimes);
    ExpectEachClear(fields);
}

// The rows a set of ink is on, first and last; bottom < top when there is none.
struct InkRows {
    int top = CardHeight, bottom = -1;
    int Height() const { return bottom - top + 1; }
};
InkRows RowsOf(const Ink& ink) {
    InkRows rows;
    for (int y = 0; y < CardHeight; ++y)
        for (int x = 0; x < CardWidth; ++x)
            if (ink.At(x, y))
                rows.top = std::min(rows.top, y), rows.bottom = std::max(rows.bottom, y);
    return rows;
}

// A place's name, from the city list's longest to one of letters that code page 1256 has not,
// stays inside the city cell and off its lines, shrunk, broken or shortened rather than run
// over; a short one keeps the cities' size.
TEST_F(FaceFitTest, APlacesNameFitsTheCityCellWhateverItsLength) {
    struct Case {
        const char8_t* name;
        int leastInkHeight;
    };
    const Case cases[] = {
        {u8"سان خوان دي لوس موروس", 4},  // the longest Arabic names of the list
        {u8"شمال مدينة ويلكيسبورو", 4},
        {u8"Søndre Strømfjord", 4},
        {u8"České Budějovice", 4},
        {u8"Sri Jayewardenepura Kotte", 4},  // too wide for one line at the smallest height
        {u8"San Miguel de Tucumán", 4},
        {u8"Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch", 4},  // no space
        {u8"Jayewardenepurakotte Jayewardenepurakotte Jayewardenepurakotte", 4},
        {u8"قزوین", 16},  // Persian yeh
        {u8"Łódź", 12},   // Lateef's Latin letters are short
        {u8"القاهرة", 16},
    };
    for (const Case& c : cases) {
        const auto* name = reinterpret_cast<const char*>(c.name);
        SCOPED_TRACE(name);
        Field field{"place name", 3, CityCell, {}};
        AddInk(field.ink, [&] { DrawPlaceName(context_, 0, 0, name); });
        ExpectEachClear({field});
        EXPECT_GE(RowsOf(field.ink).Height(), c.leastInkHeight);
    }
}

// The text of the lines, the second after the first with a space: the name itself, or its
// start with the ellipsis after it.
std::string Joined(const PlaceNameLayout& layout) {
    std::string joined;
    for (const PlaceNameLine& line : layout.lines)
        joined += (joined.empty() ? "" : " ") + line.text;
    return joined;
}

bool IsShortened(const std::string& text) {
    constexpr std::string_view Ellipsis = PlaceNameEllipsis;
    return text.size() >= Ellipsis.size() &&
           text.compare(text.size() - Ellipsis.size(), Ellipsis.size(), Ellipsis) == 0;
}

// Every name of the city database, as the card names a stored place, laid out in the cell:
// each line, measured again in its font, lies between the cell's dividers and inside its
// height; the lines hold the whole name, or its start and an ellipsis at the smallest height
// only. The names that need two lines or an ellipsis, the worst, are drawn and their ink
// must keep inside the cell and off its lines.
TEST_F(FaceFitTest, EveryNameOfTheDatabaseFitsTheCityCell) {
    std::string error;
    const std::optional<places::PlaceDatabase> database =
        places::PlaceDatabase::Load(places::InstalledPlaceFiles(), error);
    ASSERT_TRUE(database) << error;
    ASSERT_GT(database->Size(), 4000u);
    std::vector<std::string> worst;
    for (std::size_t i = 0; i < database->Size(); ++i) {
        const std::string& stored = database->At(i).name;
        SCOPED_TRACE(stored);
        // Some of the catalog's names end in a space, which the cell does not show.
        const std::string name(stored, stored.find_first_not_of(' '),
                               stored.find_last_not_of(' ') - stored.find_first_not_of(' ') + 1);
        const PlaceNameLayout layout = LayOutPlaceName(context_, stored.c_str());
        ASSERT_GE(layout.lines.size(), 1u);
        ASSERT_LE(layout.lines.size(), 2u);
        const HFONT font = CreatePlaceNameFont(layout.height);
        const HFONT saved = SelectObject(context_, font);
        for (const PlaceNameLine& line : layout.lines) {
            const DWORD extent =
                GetTextExtent(context_, line.text.c_str(), static_cast<int>(line.text.size()));
            EXPECT_GE(line.x, PlaceCellLeft) << line.text;
            EXPECT_LE(line.x + LowWord(extent) - 1, PlaceCellRight) << line.text;
            EXPECT_GE(line.y, PlaceCellTop) << line.text;
            EXPECT_LE(line.y + HighWord(extent) - 1, PlaceCellBottom) << line.text;
        }
        SelectObject(context_, saved);
        DeleteObject(font);
        std::string joined = Joined(layout);
        if (IsShortened(joined)) {
            EXPECT_EQ(layout.height, PlaceNameSmallest);
            joined.resize(joined.size() - std::strlen(PlaceNameEllipsis));
            EXPECT_EQ(name.compare(0, joined.size(), joined), 0) << joined;
        } else {
            EXPECT_EQ(joined, name);
        }
        if (layout.height == PlaceNameSmallest || layout.lines.size() > 1) worst.push_back(name);
    }
    EXPECT_GE(worst.size(), 10u) << "the widest names are the pixels' test";
    for (const std::string& name : worst) {
        SCOPED_TRACE(name);
        Field field{"place name", 3, CityCell, {}};
        AddInk(field.ink, [&] { DrawPlaceName(context_, 0, 0, name.c_str()); });
        ExpectEachClear({field});
    }
}

// A Latin name with a letter the Arabic face lacks is drawn in one face that holds them all,
// its capitals as tall as the Arabic face's own: "Đurmanec" stands as "Durmanec" does, not
// with a capital half as tall again taken from a wider face. (The names have no ascenders
// and no marks over their capitals, whose heights the two faces draw differently.)
TEST_F(FaceFitTest, ANameWithALetterTheFaceLacksStandsAsTallAsOneWithout) {
    struct Case {
        const char8_t *lacking, *held;
    };
    const Case cases[] = {
        {u8"Đurmanec", u8"Durmanec"},
        {u8"Ħamrun", u8"Hamrun"},
    };
    for (const int height : {PlaceNameLargest, PlaceNameSmallest}) {
        const HFONT font = CreatePlaceNameFont(height);
        const HFONT saved = SelectObject(context_, font);
        for (const Case& c : cases) {
            SCOPED_TRACE(reinterpret_cast<const char*>(c.lacking));
            SCOPED_TRACE(height);
            InkRows rows[2];
            for (int i = 0; i < 2; ++i) {
                const auto* text = reinterpret_cast<const char*>(i == 0 ? c.lacking : c.held);
                Ink ink;
                AddText(ink, 100, 200, text);
                rows[i] = RowsOf(ink);
            }
            ASSERT_GT(rows[1].Height(), 0);
            // A pixel either way for the rounding of the other face's size.
            EXPECT_NEAR(rows[0].top, rows[1].top, 1);
            EXPECT_NEAR(rows[0].bottom, rows[1].bottom, 1);
        }
        SelectObject(context_, saved);
        DeleteObject(font);
    }
}

// The box of blanks that wipes the old clock from the card lies on the ellipse's white, so
// that it wipes nothing of the artwork.
TEST_F(FaceFitTest, TheClocksWipingBoxStaysOnWhite) {
    const FaceRow& clock = RowOf(FaceField::Clock);
    Use(clock.font);
    const char* blanks = "         ";
    const int left = Centred(Width(blanks)) + 3;
    const DWORD extent = GetTextExtent(context_, blanks, 9);
    for (int y = clock.y; y < clock.y + HighWord(extent); ++y)
        for (int x = left; x < left + LowWord(extent); ++x)
            ASSERT_EQ(artwork_.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << ',' << y;
}

}  // namespace
}  // namespace vancal
