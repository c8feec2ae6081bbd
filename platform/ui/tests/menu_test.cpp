// Menu bars from resources: commands, mnemonics, and the right-to-left layout.
#include <gtest/gtest.h>

#include <QApplication>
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
const MenuResource Menus[] = {{"CONVERT", Items, 2}};
const ResourceTable Resources{nullptr, 0, nullptr, 0, nullptr, 0, Menus, 1};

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
    QWidget* widget = detail::Find(window_)->widget;
    widget->activateWindow();
    widget->setFocus();
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(0x062A), QString::fromUtf8("ت"),
                        Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{710});
}

TEST_F(MenuTest, Entry485LaysTheMenuOutRightToLeftWhenItIsSetAgain) {
    const HMENU menu = GetMenu(window_);
    EXPECT_EQ(UserEntry485(menu, 1), 1);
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
    EXPECT_EQ(UserEntry485(HMENU{}, 1), 0);
    EXPECT_FALSE(LoadMenu(instance_, "NoSuchMenu"));
    EXPECT_TRUE(LoadMenu(instance_, "Convert"));
}

}  // namespace
}  // namespace platform
