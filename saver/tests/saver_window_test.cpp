// The saver window driven by messages, offscreen: the card's path, the strip it leaves, the
// face captured into the card, the clock, the background, and the end of the saver.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/scrnsave/password_store.h"
#include "platform/scrnsave/scrnsave.h"
#include "platform/ui/objects.h"
#include "saver/card_motion.h"
#include "saver/face.h"
#include "saver/program.h"
#include "saver/proverb_table.h"
#include "saver/saver.h"
#include "saver/snapshot.h"
#include "saver/state.h"
#include "test_support/config_directory.h"

namespace vancal {
namespace {

using namespace platform;

constexpr DWORD Black = 0x000000;

std::tm fixedTime{};
std::tm FixedTime() {
    return fixedTime;
}

// A day and a time the saver's clock reads, its weekday as the C library counts it.
void SetClock(int year, int month, int day, int hour, int minute) {
    fixedTime = {};
    fixedTime.tm_year = year - 1900;
    fixedTime.tm_mon = month - 1;
    fixedTime.tm_mday = day;
    fixedTime.tm_hour = hour;
    fixedTime.tm_min = minute;
    std::tm normalised = fixedTime;
    timegm(&normalised);
    fixedTime.tm_wday = normalised.tm_wday;
}

class SaverWindowTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        instance_ = StartScreenSaverLibrary(Program);
        ASSERT_TRUE(RegisterScreenSaverClass(Program));
    }

    void SetUp() override {
        ResetScreenSaver();
        SetClock(2026, 12, 23, 9, 5);
        StartFresh();
    }
    void TearDown() override {
        if (IsWindow(window_)) DestroyWindow(window_);
        Drain();
        saver.Reset();
    }
    // The saver's state as the program starts it, reading the test's clock.
    static void StartFresh() {
        saver.Reset();
        saver.readLocalTime = FixedTime;
    }
    // A saver window of the given size; its own timer is stopped, so that the test alone
    // sends the ticks.
    void Open(int width, int height = 480) {
        window_ = CreateWindow(ScreenSaverClassName, nullptr, WS_POPUP, 0, 0, width, height, HWND{},
                               instance_, 0);
        ASSERT_TRUE(window_);
        ASSERT_TRUE(saver.window.card);
        KillTimer(window_, AnimationTimer);
    }
    void Tick(UINT id = AnimationTimer) { SendMessage(window_, WM_TIMER, id, 0); }
    // Takes every waiting message off the queue, the quits that destroyed saver windows
    // posted among them, up to a quit of its own.
    static void Drain() {
        constexpr int Mark = 0x7E7E;
        PostQuitMessage(Mark);
        MSG message;
        while (GetMessage(&message, HWND{}, 0, 0) || message.wParam != Mark) {
        }
    }
    QImage Card() const { return detail::Find(saver.window.card)->image; }
    // The card a saver started at this time draws on its first tick; the test's own saver
    // window and state are set aside for it and put back.
    QImage FreshCard(int year, int month, int day, int hour, int minute) {
        const std::tm clock = fixedTime;
        const Saver kept = saver;
        const HWND window = window_;
        StartFresh();
        SetClock(year, month, day, hour, minute);
        Open(640);
        Tick();
        QImage card = Card();
        DeleteObject(saver.window.card);  // the destruction must not take the test's card
        saver.window.card = HBITMAP{};
        DestroyWindow(window_);
        Drain();
        fixedTime = clock;
        saver = kept;
        window_ = window;
        return card;
    }
    QImage Screen() const { return detail::Find(window_)->image; }
    // The plain card with one text written on it as the face writes its texts.
    QImage PlainCardWith(int fontNumber, int x, int y, const std::string& text) const {
        const HDC memory = CreateCompatibleDC(HDC{});
        const HBITMAP card = LoadBitmap(instance_, "BounceDIB");
        const HBITMAP previousBitmap = SelectObject(memory, card);
        SetBkMode(memory, TRANSPARENT);
        const HFONT font = CreateFaceFont(fontNumber);
        const HFONT previousFont = SelectObject(memory, font);
        TextOut(memory, x, y, text.c_str(), static_cast<int>(text.size()));
        SelectObject(memory, previousFont);
        DeleteObject(font);
        SelectObject(memory, previousBitmap);
        DeleteDC(memory);
        QImage image = detail::Find(card)->image.convertToFormat(QImage::Format_RGB32);
        DeleteObject(card);
        return image;
    }

    static inline HINSTANCE instance_;
    test_support::ConfigDirectory config_;
    HWND window_;
};

// On a 640-pixel screen the card runs from 6 up to 375, stays a tick, runs back to 0, stays a
// tick, and goes right again; its top stays at 70.
TEST_F(SaverWindowTest, TheCardSlidesAndTurnsAtTheEdges) {
    Open(640);
    std::vector<int> path;
    for (int tick = 0; tick < 370 + 1 + 375 + 1 + 2; ++tick) {
        Tick(tick % 2 == 0 ? AnimationTimer : 7);  // any timer's tick moves it
        path.push_back(saver.motion.x);
        ASSERT_EQ(saver.motion.y, 70);
    }
    std::vector<int> expected;
    for (int x = 6; x <= 375; ++x)
        expected.push_back(x);
    expected.push_back(375);
    for (int x = 374; x >= 0; --x)
        expected.push_back(x);
    expected.push_back(0);
    expected.push_back(1);
    expected.push_back(2);
    EXPECT_EQ(path, expected);
}

// Narrower than the card and 2 pixels, the card turns at once, goes left to 0, and from then
// on turns on every tick without moving.
TEST_F(SaverWindowTest, OnANarrowScreenTheCardTurnsOnEveryTick) {
    Open(265);
    std::vector<int> path, directions;
    for (int tick = 0; tick < 10; ++tick) {
        Tick();
        path.push_back(saver.motion.x);
        directions.push_back(saver.motion.direction);
    }
    EXPECT_EQ(path, (std::vector<int>{5, 4, 3, 2, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(directions, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0, 1, 0}));
}

// The first tick draws the face over the card on the screen and keeps it in the card bitmap;
// the strip a moving card leaves is black.
TEST_F(SaverWindowTest, TheFirstTickCapturesTheFaceAndTheStripLeftIsBlack) {
    Open(640);
    const QImage plain = Card();
    Tick();
    const QImage drawn = Card();
    EXPECT_NE(drawn, plain);  // the face is in the bitmap now
    EXPECT_EQ(Screen().copy(6, 70, drawn.width(), drawn.height()), drawn);
    EXPECT_EQ(saver.motion.firstFrame, 0);
    Tick();
    Tick();  // at x 8, the card has left columns 6 and 7
    const HDC screen = GetDC(window_);
    for (const int y : {70, 200, 70 + drawn.height() - 1}) {
        EXPECT_EQ(GetPixel(screen, 6, y), Black) << y;
        EXPECT_EQ(GetPixel(screen, 7, y), Black) << y;
    }
    ReleaseDC(window_, screen);
    EXPECT_EQ(Screen().copy(8, 70, drawn.width(), drawn.height()), drawn);
}

// Moving left, the card leaves a strip at its right edge, and that is black too.
TEST_F(SaverWindowTest, TheStripLeftBehindMovingLeftIsBlack) {
    Open(270);  // the card turns at once and goes left from 5
    Tick();
    Tick();
    Tick();
    ASSERT_EQ(saver.motion.direction, 0);
    ASSERT_EQ(saver.motion.x, 3);
    const QImage card = Card();
    const HDC screen = GetDC(window_);
    for (const int y : {70, 200, 70 + card.height() - 1}) {
        EXPECT_EQ(GetPixel(screen, 3 + card.width(), y), Black) << y;
        EXPECT_EQ(GetPixel(screen, 4 + card.width(), y), Black) << y;
    }
    ReleaseDC(window_, screen);
    EXPECT_EQ(Screen().copy(3, 70, card.width(), card.height()), card);
}

// What the face writes lands in the card's panels; the Hijri day and the proverb are centred
// on the card as the face computes it.
TEST_F(SaverWindowTest, TheFaceWritesInsideThePanelsAndCentresWhereItShould) {
    Open(640);
    const HBITMAP plainCard = LoadBitmap(instance_, "BounceDIB");
    const QImage plain = detail::Find(plainCard)->image;
    Tick();
    const QImage drawn = Card();
    ASSERT_EQ(drawn.size(), plain.size());
    // The panels' insides, inclusive, as the artwork lays them out.
    const QRect panels[] = {
        {36, 1, 189, 46},  {3, 47, 88, 58},   {90, 36, 87, 69},  {176, 47, 85, 58},
        {6, 107, 252, 46}, {3, 181, 258, 25}, {3, 207, 258, 56}, {0, 263, 264, 26},
    };
    int changed = 0;
    // The columns the Hijri day and the proverb changed.
    int dayLeft = 999, dayRight = -1, proverbLeft = 999, proverbRight = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == plain.pixel(x, y)) continue;
            ++changed;
            const bool inPanel = std::any_of(std::begin(panels), std::end(panels),
                                             [&](const QRect& r) { return r.contains(x, y); });
            ASSERT_TRUE(inPanel) << x << ',' << y;
            if (y >= 39 && y < 66 && x >= 90 && x <= 176) {
                dayLeft = std::min(dayLeft, x);
                dayRight = std::max(dayRight, x);
            }
            if (y >= 265) {
                proverbLeft = std::min(proverbLeft, x);
                proverbRight = std::max(proverbRight, x);
            }
        }
    }
    EXPECT_GT(changed, 2000);  // a whole face of texts
    const HDC memory = CreateCompatibleDC(HDC{});
    auto startOf = [&](int font, const char* text) {
        const HFONT made = CreateFaceFont(font);
        const HFONT saved = SelectObject(memory, made);
        const int width = TextWidth(memory, text);
        SelectObject(memory, saved);
        DeleteObject(made);
        return std::pair<int, int>((264 - width) / 2, width);
    };
    const auto [dayStart, dayWidth] = startOf(1, saver.face.hijriDayText);  // "14"
    EXPECT_GE(dayLeft, dayStart - 1);
    EXPECT_LE(dayRight, dayStart + dayWidth + 1);
    EXPECT_LE(std::abs((dayLeft + dayRight) / 2 - 132), 3);
    const auto [proverbStart, proverbWidth] = startOf(6, ProverbOfTheDay(saver.window.today));
    EXPECT_GE(proverbLeft, proverbStart - 2);
    EXPECT_LE(proverbRight, proverbStart + proverbWidth + 2);
    EXPECT_LE(std::abs((proverbLeft + proverbRight) / 2 - 132), 4);
    DeleteDC(memory);
    DeleteObject(plainCard);
}

// Each name and count of the face is written in its own panel: the Gregorian month under
// the year, the day in the star in the left cell and the day in the local season in the
// right one. On 23 December 2026 the star is in its 4th day and the season in its 17th.
TEST_F(SaverWindowTest, EachNameAndCountIsWrittenInItsOwnPanel) {
    Open(640);
    Tick();
    const QImage drawn = Card();
    const DayFacts facts = ComputeDayFacts({2026, 12, 23}, SaverNameSet);
    ASSERT_EQ(facts.dayInStar, 4);
    ASSERT_EQ(facts.dayInLocalSeason, 17);
    struct Case {
        const char* what;
        int font, x, y;
        std::string text;
        QRect region;  // the text's part of its panel, which no other text reaches
    };
    const Case cases[] = {
        {"December", 4, 25, 74, SaverNameSet.GregorianMonthNames[11].c_str(), {6, 73, 82, 21}},
        {"the year", 5, 30, 56, "2026", {6, 50, 82, 22}},
        {"the day in the star", 5, 28, 242, "4", {6, 240, 83, 22}},
        {"the day in the season", 5, 207, 242, "17", {178, 240, 81, 22}},
        {"the day in the sign", 5, 210, 90, std::to_string(facts.dayInSign), {179, 94, 79, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drawn.copy(c.region).convertToFormat(QImage::Format_RGB32),
                  PlainCardWith(c.font, c.x, c.y, c.text).copy(c.region));
    }
}

// The first and the last entry of every name table the face draws, each in its panel: the
// weekdays from Sunday to Saturday, the Gregorian months, the Hijri months, the zodiac's rows
// (Aquarius' first, Capricorn's two) and its leap-year Pisces, the star table's rows (the
// first, the 1 January row that stands last, the one before it) and its leap-year March rows.
TEST_F(SaverWindowTest, BothEndsOfEveryNameTableAreDrawnInTheirPanels) {
    struct Case {
        GregorianDate date;
        Name20 weekday, gregorianMonth, hijriMonth, zodiac, star, localSeason;
    };
    // clang-format off
    const Case cases[] = {
        {{2007, 1, 20}, u8"الـسـبـت", u8"يـنــــــاير", u8"مـحـــــــــرم", u8"الجــــدي",
         u8"النعائم", u8"الشبط"},
        {{2006, 12, 31}, u8"الأحــــد", u8"ديـسـمـبر", u8"ذوالحـجـــة", u8"الجــــدي",
         u8"القلب", u8"المربعانية"},
        {{2006, 1, 21}, u8"الـسـبـت", u8"يـنــــــاير", u8"ذوالحـجـــة", u8"الـــدلـــو",
         u8"النعائم", u8"الشبط"},
        {{2006, 1, 1}, u8"الأحــــد", u8"يـنــــــاير", u8"ذوالحـجـــة", u8"الجــــدي",
         u8"القلب", u8"المربعانية"},
        {{2006, 1, 2}, u8"الاثنين", u8"يـنــــــاير", u8"ذوالحـجـــة", u8"الجــــدي",
         u8"الشولة", u8"المربعانية"},
        {{2008, 2, 29}, u8"الجمـعـة", u8"فـبـرايــــر", u8"صـفــــــــــر", u8"الحوت",
         u8"سعد بلع", u8"العقارب"},
        {{2008, 3, 7}, u8"الجمـعـة", u8"مــــــارس", u8"صـفــــــــــر", u8"الحوت",
         u8"سعد السعود", u8"العقارب"},
    };
    // clang-format on
    const HDC memory = CreateCompatibleDC(HDC{});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << '-' << c.date.month << '-' << c.date.day);
        const QImage drawn = FreshCard(c.date.year, c.date.month, c.date.day, 9, 5)
                                 .convertToFormat(QImage::Format_RGB32);
        struct Field {
            const FaceRow& row;
            const Name20& name;
        };
        const Field fields[] = {
            {RowOf(FaceField::Weekday), c.weekday},
            {RowOf(FaceField::GregorianMonth), c.gregorianMonth},
            {RowOf(FaceField::HijriMonth), c.hijriMonth},
            {RowOf(FaceField::ZodiacName), c.zodiac},
            {RowOf(FaceField::StarName), c.star},
            {RowOf(FaceField::LocalSeasonName), c.localSeason},
        };
        for (const Field& field : fields) {
            const FaceRow& row = field.row;
            SCOPED_TRACE(row.name);
            const std::string text(field.name.view());
            ASSERT_FALSE(text.empty());
            // The text's own box: the name drawn alone on the plain card, and nothing else.
            const HFONT font = CreateFaceFont(row.font);
            const HFONT saved = SelectObject(memory, font);
            const DWORD extent = GetTextExtent(memory, text.c_str(), static_cast<int>(text.size()));
            SelectObject(memory, saved);
            DeleteObject(font);
            const QRect box(row.x, row.y, LowWord(extent), HighWord(extent) - 4);
            EXPECT_EQ(drawn.copy(box), PlainCardWith(row.font, row.x, row.y, text).copy(box));
        }
    }
    DeleteDC(memory);
}

// A later tick touches the card bitmap only when the clock's text has changed; the new clock
// shows with the next tick's copy.
TEST_F(SaverWindowTest, LaterTicksRedrawTheClockOnlyWhenItChanges) {
    Open(640);
    Tick();
    const QImage first = Card();
    Tick();
    EXPECT_EQ(Card(), first);
    SetClock(2026, 12, 23, 9, 6);
    Tick();
    const QImage later = Card();
    EXPECT_NE(later, first);
    // Only the clock band changed: rows 115 up to the band's end.
    EXPECT_EQ(later.copy(0, 0, later.width(), 112), first.copy(0, 0, first.width(), 112));
    EXPECT_EQ(later.copy(0, 155, later.width(), later.height() - 155),
              first.copy(0, 155, first.width(), first.height() - 155));
    EXPECT_NE(Screen().copy(saver.motion.x, 70, later.width(), later.height()), later);
    Tick();
    EXPECT_EQ(Screen().copy(saver.motion.x, 70, later.width(), later.height()), later);
    // The clock redrawn is the one a face drawn at 9:06 shows, in its face and place.
    const QRect ellipse(6, 107, 252, 46);
    EXPECT_EQ(later.copy(ellipse), FreshCard(2026, 12, 23, 9, 6).copy(ellipse));
}

// Past midnight, and after the clock is set forward or back, the card carries the new day's
// face: exactly the card a saver started on that day draws. Within a day it is kept.
TEST_F(SaverWindowTest, TheFaceFollowsTheDay) {
    struct Step {
        int year, month, day, hour, minute;
    };
    const Step steps[] = {
        {2026, 12, 23, 23, 59}, {2026, 12, 24, 0, 0},  // midnight
        {2027, 6, 1, 14, 30},   {2026, 1, 5, 8, 0},    // set forward, then back
        {2026, 1, 5, 23, 10},                          // later the same day
    };
    std::vector<QImage> expected;
    for (const Step& step : steps) {
        expected.push_back(FreshCard(step.year, step.month, step.day, step.hour, step.minute));
    }
    ASSERT_NE(expected[0], expected[1]);  // the days' faces differ
    Open(640);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(std::to_string(step.day) + " " + std::to_string(step.hour));
        SetClock(step.year, step.month, step.day, step.hour, step.minute);
        Tick();
        EXPECT_EQ(Card(), expected[i]);
        Tick();  // the screen shows the card as it now is
        EXPECT_EQ(Screen().copy(saver.motion.x, 70, Card().width(), Card().height()), Card());
    }
    // Ticks within one day leave the card bitmap alone.
    const HBITMAP card = saver.window.card;
    Tick();
    EXPECT_EQ(saver.window.card, card);
}

// The snapshot of a date is the card the saver draws on that day, weekday and all: one
// date of each weekday.
TEST_F(SaverWindowTest, TheSnapshotIsTheSaversCard) {
    const std::string file = (config_.Path() / "snapshot.png").string();
    for (int day = 20; day <= 26; ++day) {
        SCOPED_TRACE(day);
        const std::string date = "2026-12-" + std::to_string(day);
        const char* argv[] = {"vancal", "--snapshot", file.c_str(), "--date", date.c_str(),
                              "--time", "09:05",      "--city",     "3"};
        saver.Reset();
        ASSERT_EQ(RunSnapshot(static_cast<int>(std::size(argv)), const_cast<char**>(argv)), 0);
        Drain();
        const QImage snapshot =
            QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
        StartFresh();
        std::ofstream(config_.Path() / "control.ini") << "[ScreenSaver.VanCal]\nCOUNTRY=3\n";
        const QImage card = FreshCard(2026, 12, day, 9, 5).convertToFormat(QImage::Format_RGB32);
        std::filesystem::remove(config_.Path() / "control.ini");
        EXPECT_EQ(snapshot, card);
    }
}

// The stored Speed is the timer's period; 0 runs it at the shortest period the layer has.
TEST_F(SaverWindowTest, TheStoredSpeedIsTheTimersPeriod) {
    for (const int speed : {80, 0}) {
        SCOPED_TRACE(speed);
        std::ofstream(config_.Path() / "control.ini")
            << "[ScreenSaver.VanCal]\nSpeed=" << speed << "\n";
        window_ = CreateWindow(ScreenSaverClassName, nullptr, WS_POPUP, 0, 0, 640, 480, HWND{},
                               instance_, 0);
        ASSERT_TRUE(window_);
        EXPECT_EQ(detail::TimerInterval(window_, AnimationTimer),
                  speed == 0 ? static_cast<int>(MinimumTimerPeriod) : speed);
        DestroyWindow(window_);
        Drain();
    }
    std::filesystem::remove(config_.Path() / "control.ini");
}

TEST_F(SaverWindowTest, TheBackgroundIsErasedBlackAndTheDefaultIsNotAsked) {
    Open(320, 200);
    const HDC screen = GetDC(window_);
    const RECT all{0, 0, 320, 200};
    FillRect(screen, &all, GetStockBrush(WHITE_BRUSH));
    EXPECT_EQ(SendMessage(window_, WM_ERASEBKGND, screen.value, 0), 0);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {319, 199}, {160, 100}}) {
        EXPECT_EQ(GetPixel(screen, x, y), Black);
    }
    ReleaseDC(window_, screen);
}

// Every message first refreshes today: the first message after creation already has the
// chosen city's prayer times; in Ramadan Isha comes two hours after Maghrib.
TEST_F(SaverWindowTest, EveryMessageRefreshesTodayForTheChosenCity) {
    SetClock(2024, 3, 20, 12, 0);  // 10 Ramadan 1445
    Open(640);
    SendMessage(window_, WM_NULL, 0, 0);
    EXPECT_EQ(saver.window.hijriMonth, 9);
    EXPECT_EQ(saver.store.cityIndex, 2);
    const std::string ramadan = saver.window.prayerText.text;
    SetClock(2024, 3, 5, 12, 0);  // 24 Sha'ban
    SendMessage(window_, WM_NULL, 0, 0);
    EXPECT_EQ(saver.window.hijriMonth, 8);
    // Isha is the first field of the line, Maghrib the second; in Ramadan they lie two hours
    // apart, otherwise an hour and a half.
    auto minutesApart = [](const std::string& line) {
        int ishaHour, ishaMinute, maghribHour, maghribMinute;
        std::sscanf(line.c_str(), " %d:%d %d:%d", &ishaHour, &ishaMinute, &maghribHour,
                    &maghribMinute);
        return (ishaHour * 60 + ishaMinute) - (maghribHour * 60 + maghribMinute);
    };
    EXPECT_EQ(minutesApart(ramadan), 120);
    EXPECT_EQ(minutesApart(saver.window.prayerText.text), 90);
}

// A day outside the Hijri table gives the prayer times a month that is not Ramadan and the
// face no Hijri texts.
TEST_F(SaverWindowTest, ADayOutsideTheHijriTableHasNoHijriTexts) {
    SetClock(2101, 1, 1, 12, 0);
    Open(640);
    SendMessage(window_, WM_NULL, 0, 0);
    EXPECT_EQ(saver.window.hijriMonth, 0);
    BuildFaceTexts(saver.window.today, 0);
    EXPECT_STREQ(saver.face.hijriDayText, "");
    EXPECT_STREQ(saver.face.hijriMonthText, "");
    EXPECT_STREQ(saver.face.hijriYearText, "");
    EXPECT_STREQ(saver.face.gregorianYearText, "2101");
}

// The moon-sighting adjustment moves the Hijri texts and the Ramadan rule together: with +1
// the day before 1 Ramadan in the table shows 1 Ramadan and Isha two hours after Maghrib.
// Near the table's ends a date moved out of it is shown as any day outside the table.
TEST_F(SaverWindowTest, HijriAdjustMovesTheHijriTextsAndTheRamadanRule) {
    auto openWith = [&](const char* adjust, int year, int month, int day) {
        std::ofstream(config_.Path() / "control.ini")
            << "[ScreenSaver.VanCal]\nHijriAdjust=" << adjust << "\n";
        SetClock(year, month, day, 12, 0);
        Open(640);
        SendMessage(window_, WM_NULL, 0, 0);
        BuildFaceTexts(saver.window.today, saver.store.hijriAdjust);
    };
    openWith("1", 2024, 3, 10);  // 30 Sha'ban 1445 in the table
    EXPECT_EQ(saver.window.hijriMonth, 9);
    EXPECT_STREQ(saver.face.hijriDayText, "1");
    EXPECT_STREQ(saver.face.hijriMonthText, SaverNameSet.HijriMonthNames[8].c_str());
    int ishaHour, ishaMinute, maghribHour, maghribMinute;
    ASSERT_EQ(std::sscanf(saver.window.prayerText.text, " %d:%d %d:%d", &ishaHour, &ishaMinute,
                          &maghribHour, &maghribMinute),
              4);
    EXPECT_EQ((ishaHour * 60 + ishaMinute) - (maghribHour * 60 + maghribMinute), 120);
    DestroyWindow(window_);

    struct Edge {
        const char* adjust;
        int year, month, day;
        const char* hijriDay;  // "" when the moved day leaves the table
    };
    const Edge edges[] = {
        {"-2", 1849, 11, 16, ""}, {"-2", 1849, 11, 17, "1"},  // 1 Muharram 1266 is 15 November
        {"2", 2100, 3, 9, ""},    {"2", 2100, 3, 8, "29"},    // 29 Dhu al-Hijja 1523 is 10 March
        {"7", 1849, 11, 15, "1"},                             // out of range: no adjustment
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(std::string(edge.adjust) + " " + std::to_string(edge.day));
        openWith(edge.adjust, edge.year, edge.month, edge.day);
        EXPECT_STREQ(saver.face.hijriDayText, edge.hijriDay);
        EXPECT_EQ(saver.window.hijriMonth, *edge.hijriDay == 0 ? 0 : (edge.year == 1849 ? 1 : 12));
        DestroyWindow(window_);
    }
    std::filesystem::remove(config_.Path() / "control.ini");
}

// Destroying a window that never had its card or timer releases nothing and still ends
// the run.
TEST_F(SaverWindowTest, DestroyingWithoutCardOrTimerStillEndsTheRun) {
    Open(640);
    DeleteObject(saver.window.card);
    saver.window.card = HBITMAP{};
    saver.window.timerStarted = 0;
    Tick();  // nothing to draw; nothing breaks
    EXPECT_EQ(saver.motion.x, 6);
    ASSERT_TRUE(DestroyWindow(window_));
    MSG message;
    EXPECT_FALSE(GetMessage(&message, HWND{}, 0, 0));  // the quit the destruction posted
}

// A key or a button ends the saver; so does a move of the pointer by more than 3 pixels,
// across and down together, but not a nudge.
TEST_F(SaverWindowTest, InputEndsTheSaverButANudgeDoesNot) {
    struct Case {
        UINT message;
        QPoint moveBy;
        bool ends;
    };
    const Case cases[] = {
        {WM_MOUSEMOVE, {2, 1}, false},  {WM_MOUSEMOVE, {-1, -2}, false},
        {WM_MOUSEMOVE, {2, 2}, true},   {WM_MOUSEMOVE, {0, -4}, true},
        {WM_KEYDOWN, {0, 0}, true},     {WM_LBUTTONDOWN, {0, 0}, true},
        {WM_RBUTTONDOWN, {0, 0}, true}, {WM_MOUSEWHEEL, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Open(640);
        QCursor::setPos(300, 200);
        GetCursorPos(&screenSaver.pointerAtStart);
        QCursor::setPos(QPoint(300, 200) + c.moveBy);
        SendMessage(window_, c.message, 0, 0);
        EXPECT_EQ(IsWindow(window_), !c.ends);
        if (IsWindow(window_)) DestroyWindow(window_);
        Drain();
    }
}

// Answers the dialogs that open over the saver, one after another, each with a password
// typed into its field (if it has one) and OK, or with Esc for a password of "Esc". Counts
// the dialogs it has seen.
class DialogAnswerer {
  public:
    explicit DialogAnswerer(std::vector<std::string> passwords) : passwords_(std::move(passwords)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start(10);
    }
    int seen = 0;

  private:
    void Answer() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog == last_) return;
        last_ = dialog;
        ++seen;
        if (auto* field = dialog->findChild<QLineEdit*>()) {
            const std::string password = passwords_.at(next_++);
            if (password == "Esc") {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(field, &escape);
                return;
            }
            field->setText(QString::fromStdString(password));
        }
        PostMessage(detail::HandleOf(dialog), WM_COMMAND, IDOK, 0);
    }
    std::vector<std::string> passwords_;
    std::size_t next_ = 0;
    QPointer<QWidget> last_;
    QTimer timer_;
};

// While the profile file asks for the password, a wrong one leaves the saver on, shows the
// wrong-password notice, and makes the next attempt wait; the right one ends it. The flag is
// read afresh on every attempt.
TEST_F(SaverWindowTest, AProtectedSaverEndsOnlyOnTheRightPassword) {
    std::ofstream(config_.Path() / "control.ini") << "[ScreenSaver.VanCal]\nPWProtected=1\n";
    ASSERT_TRUE(detail::StorePassword("sesame"));
    Open(640);
    {
        DialogAnswerer answerer({"wrong"});
        SendMessage(window_, WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_EQ(answerer.seen, 2);  // the request, then the notice
    }
    EXPECT_TRUE(IsWindow(window_));
    EXPECT_EQ(screenSaver.wrongPasswords, 1);
    {
        DialogAnswerer answerer({"sesame"});
        SendMessage(window_, WM_KEYDOWN, VK_SPACE, 0);  // too soon after a wrong one
        EXPECT_EQ(answerer.seen, 0);
        EXPECT_TRUE(IsWindow(window_));
        screenSaver.nextAttemptMs = 0;  // the wait is over
        SendMessage(window_, WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_EQ(answerer.seen, 1);
    }
    EXPECT_FALSE(IsWindow(window_));
    Drain();

    // Protection switched off in the file: a key ends the next saver at once.
    std::filesystem::remove(config_.Path() / "control.ini");
    Open(640);
    SendMessage(window_, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_FALSE(IsWindow(window_));
}

// Esc on the request is no wrong password: no notice, no wait, and the next key asks again.
// After a refused attempt the pointer's start is where the pointer is, and what it does
// while attempts wait does not count: a nudge afterwards does not ask again.
TEST_F(SaverWindowTest, EscIsNoWrongPasswordAndANudgeAfterARefusalAsksNothing) {
    std::ofstream(config_.Path() / "control.ini") << "[ScreenSaver.VanCal]\nPWProtected=1\n";
    ASSERT_TRUE(detail::StorePassword("sesame"));
    Open(640);
    const auto moveTo = [this](int x, int y) {
        QCursor::setPos(x, y);
        SendMessage(window_, WM_MOUSEMOVE, 0, 0);
    };
    QCursor::setPos(300, 200);
    GetCursorPos(&screenSaver.pointerAtStart);
    {
        DialogAnswerer answerer({"Esc", "Esc"});
        SendMessage(window_, WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_EQ(answerer.seen, 1);  // the request alone
        EXPECT_EQ(screenSaver.wrongPasswords, 0);
        SendMessage(window_, WM_KEYDOWN, VK_SPACE, 0);  // no wait
        EXPECT_EQ(answerer.seen, 2);
    }
    {
        DialogAnswerer answerer({"wrong"});
        moveTo(320, 200);  // the pointer went to the dialog and back
        EXPECT_EQ(answerer.seen, 2);
        moveTo(321, 200);  // attempts wait, and the start follows the pointer
        moveTo(340, 230);
        screenSaver.nextAttemptMs = 0;  // the wait is over
        moveTo(341, 231);
        EXPECT_EQ(answerer.seen, 2) << "a nudge asked for the password again";
        EXPECT_TRUE(IsWindow(window_));
    }
    {
        DialogAnswerer answerer({"sesame"});
        moveTo(343, 233);
        EXPECT_EQ(answerer.seen, 1);
    }
    EXPECT_FALSE(IsWindow(window_));
}

// A protected saver keeps the hash it started with: settings that become unreadable or lose
// the password while it runs leave it protected, and the empty password never ends it.
TEST_F(SaverWindowTest, SettingsThatGoBadWhileItRunsDoNotOpenTheSaver) {
    const std::filesystem::path file = config_.Path() / "control.ini";
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"moved away", [&] { std::filesystem::rename(file, config_.Path() / "elsewhere.ini"); }},
        {"a folder",
         [&] {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         }},
        {"past the size cap", [&] { std::filesystem::resize_file(file, (4u << 20) + 1); }},
        {"no password", [&] { std::ofstream(file) << "[ScreenSaver.VanCal]\nPWProtected=1\n"; }},
        {"no hash",
         [&] {
             std::ofstream(file)
                 << "[ScreenSaver.VanCal]\nPWProtected=1\n[ScreenSaver]\nPassword=\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file);
        std::filesystem::remove(config_.Path() / "elsewhere.ini");
        std::ofstream(file) << "[ScreenSaver.VanCal]\nPWProtected=1\n";
        ASSERT_TRUE(detail::StorePassword("sesame"));
        screenSaver.passwordHash[0] = 0;
        screenSaver.protectedAtStart = true;  // as the saver starts with these settings
        Open(640);
        {
            DialogAnswerer answerer({"Esc"});  // the first attempt keeps the hash
            SendMessage(window_, WM_KEYDOWN, VK_SPACE, 0);
        }
        c.spoil();
        {
            DialogAnswerer answerer({""});
            SendMessage(window_, WM_KEYDOWN, VK_SPACE, 0);
            EXPECT_EQ(answerer.seen, 2);  // the request, then the notice
            EXPECT_TRUE(IsWindow(window_));
        }
        screenSaver.nextAttemptMs = 0;
        {
            DialogAnswerer answerer({"sesame"});
            SendMessage(window_, WM_KEYDOWN, VK_SPACE, 0);
        }
        EXPECT_FALSE(IsWindow(window_));
        Drain();
    }
    std::filesystem::remove_all(file);
}

// Protection switched on while an unprotected saver runs, with no password it can check,
// keeps the saver on, without asking for a password that none could answer.
TEST_F(SaverWindowTest, ProtectionWithNoUsablePasswordKeepsTheSaverOn) {
    for (const char* password : {"", "Password=sesame\n"}) {
        SCOPED_TRACE(password);
        std::ofstream(config_.Path() / "control.ini")
            << "[ScreenSaver.VanCal]\nPWProtected=1\n[ScreenSaver]\n"
            << password;
        Open(640);
        DialogAnswerer answerer({""});
        SendMessage(window_, WM_KEYDOWN, VK_SPACE, 0);
        SendMessage(window_, WM_LBUTTONDOWN, 0, 0);
        EXPECT_EQ(answerer.seen, 0);
        EXPECT_TRUE(IsWindow(window_));
        DestroyWindow(window_);
        Drain();
    }
    std::filesystem::remove(config_.Path() / "control.ini");
}

TEST(ScreenSaverCommandLine, TheFirstWordChoosesTheMode) {
    struct Case {
        const char* word;
        ScreenSaverMode mode;
    };
    const Case cases[] = {
        {"/s", ScreenSaverMode::Run},
        {"-S", ScreenSaverMode::Run},
        {"s", ScreenSaverMode::Run},
        {"/c", ScreenSaverMode::Configure},
        {"-c", ScreenSaverMode::Configure},
        {"C", ScreenSaverMode::Configure},
        {"/p", ScreenSaverMode::ConfigureWithoutOwner},
        {"/ss", ScreenSaverMode::ConfigureWithoutOwner},
        {"", ScreenSaverMode::ConfigureWithoutOwner},
        {nullptr, ScreenSaverMode::ConfigureWithoutOwner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word != nullptr ? c.word : "(none)");
        EXPECT_EQ(ModeOf(c.word), c.mode);
    }
}

}  // namespace
}  // namespace vancal
