// Menu bars from resources: commands, mnemonics, and the right-to-left layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QTest>

#include "platform/base/cp1256.h"
#include "platform/ui/objects.h"
#include "platform/ui/ui.h"

namespace platform {
namespace {

constexpr Cp1256Text ConvertCommand{u8"&تحويل التاريخ"};
constexpr Cp1256Text ExitCommand{u8"&خروج"};
const MenuItem Items[] = {{710, ConvertCommand.c_str()}, {720, ExitCommand.c_str()}};
// Each marked text beside the same text unmarked, to compare how the two show.
constexpr Cp1256Text DialogCommand{u8"&حوار"};
constexpr Cp1256Text DialogWord{u8"حوار"};
constexpr Cp1256Text ConvertWords{u8"تحويل التاريخ"};
constexpr Cp1256Text ExitWord{u8"خروج"};
const MenuItem PairedItems[] = {{1, DialogCommand.c_str()},  {2, DialogWord.c_str()},
                                {3, ConvertCommand.c_str()}, {4, ConvertWords.c_str()},
                                {5, ExitCommand.c_str()},    {6, ExitWord.c_str()}};
const MenuResource Menus[] = {{"CONVERT", Items, 2}, {"PAIRED", PairedItems, 6}};
const ResourceTable Resources{nullptr, 0, nullptr, 0, nullptr, 0, Menus, 2};

// The smallest rectangle holding the dark pixels of an image.
QRect Ink(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The smallest rectangle holding the pixels where two images of one size differ.
QRect Differences(const QImage& a, const QImage& b) {
    QRect changed;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

class MenuTest : public testing::Test {
  protected:
    void SetUp() override {
        instance_ = RegisterModule(&Resources);
        static bool registered = false;
        if (!registered) {
            const WNDCLASS windowClass{3,         PlainProc, instance_, GetStockBrush(WHITE_BRUSH),
                                       "convert", "convert"};
            registered = RegisterClass(&windowClass);
        }
        ASSERT_TRUE(registered);
        window_ = CreateWindow("convert", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                               HWND{}, instance_, 0);
        ASSERT_TRUE(window_);
        QApplication::processEvents();
        Drain();
    }
    void TearDown() override {
        DestroyWindow(window_);
        Drain();
    }
    static void Drain() {
        PostQuitMessage(0);
        MSG message;
        while (GetMessage(&message, HWND{}, 0, 0)) {
        }
    }
    QMenuBar* Bar() { return detail::Find(window_)->widget->findChild<QMenuBar*>(); }
    std::vector<WPARAM> Commands() {
        std::vector<WPARAM> ids;
        PostQuitMessage(0);
        MSG message;
        while (GetMessage(&message, HWND{}, 0, 0)) {
            if (message.message == WM_COMMAND) ids.push_back(message.wParam);
        }
        return ids;
    }
    HINSTANCE instance_;
    HWND window_;
};

TEST_F(MenuTest, TheClassMenuIsABarOfCommandsAboveTheClientArea) {
    ASSERT_TRUE(GetMenu(window_));
    QMenuBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QString::fromUtf8("&تحويل التاريخ"));
    EXPECT_EQ(actions[1]->text(), QString::fromUtf8("&خروج"));
    RECT client{};
    GetClientRect(window_, &client);
    EXPECT_EQ(client.bottom, 200 - bar->height());
    EXPECT_GT(bar->height(), 10);

    actions[1]->trigger();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{720});
}

TEST_F(MenuTest, AltAndTheMarkedLetterRunsTheCommand) {
    struct Case {
        char32_t letter;
        const char* text;
        WPARAM command;
    };
    const Case cases[] = {{U'ت', "ت", 710}, {U'خ', "خ", 720}};
    QWidget* widget = detail::Find(window_)->widget;
    widget->activateWindow();
    widget->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.letter),
                            QString::fromUtf8(c.text), Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(Commands(), std::vector<WPARAM>{c.command});
    }
}

// An Arabic letter joins the letters beside it; the mark that Alt reaches a command by must
// not cut it off from its word. So a marked text shows as the same text unmarked does, but
// for a line under its first letter, at the word's right.
TEST_F(MenuTest, AMarkedLetterStaysJoinedToItsWordAndIsUnderlined) {
    const HWND wide = CreateWindow("convert", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700,
                                   200, HWND{}, instance_, 0);
    struct Closer {
        HWND window;
        ~Closer() { DestroyWindow(window); }
    } closer{wide};  // also when a check below gives up early
    const HMENU paired = LoadMenu(instance_, "Paired");
    for (const UINT rightToLeft : {0U, 1U}) {
        SCOPED_TRACE(rightToLeft != 0 ? "right to left" : "left to right");
        LayMenuRightToLeft(paired, rightToLeft);
        ASSERT_TRUE(SetMenu(wide, paired));
        auto* bar = detail::Find(wide)->widget->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        // Drawn again once the window is narrower, where a bar laid out right to left has
        // moved its commands: the line moves with its letter.
        for (const int width : {700, 560}) {
            SCOPED_TRACE(width);
            detail::Find(wide)->widget->resize(width, 200);
            const QImage shot = bar->grab().toImage();
            const QList<QAction*> actions = bar->actions();
            ASSERT_EQ(actions.size(), 6);
            for (int i = 0; i < 6; i += 2) {
                SCOPED_TRACE(actions[i + 1]->text().toStdString());
                const QImage marked = shot.copy(bar->actionGeometry(actions[i]));
                const QImage plain = shot.copy(bar->actionGeometry(actions[i + 1]));
                ASSERT_EQ(marked.size(), plain.size());
                const QRect word = Ink(plain);
                const QRect changed = Differences(marked, plain);
                ASSERT_FALSE(changed.isEmpty()) << "the marked letter is not underlined";
                EXPECT_LE(changed.height(), 2) << "the letters differ from the unmarked word's";
                EXPECT_GT(changed.top(), word.center().y());
                EXPECT_GT(changed.left(), word.center().x());
                EXPECT_LE(changed.right(), word.right() + 1);
            }
        }
    }
}

TEST_F(MenuTest, Entry485LaysTheMenuOutRightToLeftWhenItIsSetAgain) {
    const HMENU menu = GetMenu(window_);
    EXPECT_EQ(LayMenuRightToLeft(menu, 1), 1);
    EXPECT_TRUE(SetMenu(window_, menu));
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(GetMenu(window_), menu);
    EXPECT_EQ(Bar()->actions().size(), 2);  // the bar was built once, not twice

    EXPECT_TRUE(SetMenu(window_, HMENU{}));
    EXPECT_EQ(Bar(), nullptr);
    RECT client{};
    GetClientRect(window_, &client);
    EXPECT_EQ(client.bottom, 200);
    EXPECT_EQ(LayMenuRightToLeft(HMENU{}, 1), 0);
    EXPECT_FALSE(LoadMenu(instance_, "NoSuchMenu"));
    EXPECT_TRUE(LoadMenu(instance_, "Convert"));
}

}  // namespace
}  // namespace platform
