// The screen, the pointer, and dialogs shown over a top-most window.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "platform/ui/objects.h"
#include "platform/ui/ui.h"

namespace platform {
namespace {

TEST(ScreenTest, MetricsAreTheWholeDesktopAndThePointerIsAsked) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), desktop.width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), desktop.height());
    EXPECT_EQ(GetSystemMetrics(99), 0);

    QCursor::setPos(12, 34);  // the pointer has not moved over any window
    POINT pointer{};
    ASSERT_TRUE(GetCursorPos(&pointer));
    EXPECT_EQ(pointer.x, 12);
    EXPECT_EQ(pointer.y, 34);
    EXPECT_FALSE(GetCursorPos(nullptr));
}

const DialogControl OkOnly[] = {{IDOK, ControlClass::Button, "OK", 10, 10, 40, 14,
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON}};
const DialogTemplate Small{
    "Over", 8,
    "Helv", 10,
    10,     80,
    40,     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    OkOnly, 1};
const DialogResource Dialogs[] = {{"OVER", &Small}};
const ResourceTable Resources{nullptr, 0, nullptr, 0, Dialogs, 1};

const UINT LookMessage = RegisterWindowMessage("screen test look");
bool dialogStaysOnTop = false;
Qt::CursorShape dialogPointer = Qt::ArrowCursor;

// Notes, once the dialog shows, whether it is kept above other windows.
std::int16_t LOOKINGPROC(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        PostMessage(dialog, LookMessage, 0, 0);
    } else if (message == LookMessage) {
        const QWidget* widget = detail::Find(dialog)->widget;
        dialogStaysOnTop = widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        dialogPointer = widget->cursor().shape();
        EndDialog(dialog, 1);
    }
    return 0;
}

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// The pointer hides over the program's windows, those made before and while it is hidden,
// but a dialog shown meanwhile has one, so that it can be clicked.
TEST(ScreenTest, ThePointerHidesOverWindowsWhileHidesOutnumberShows) {
    const HINSTANCE instance = RegisterModule(&Resources);
    const WNDCLASS windowClass{0,
                               PlainProc,
                               instance,
                               HBRUSH{},
                               "PointerTest",
                               nullptr,
                               HICON{},
                               LoadCursor(HINSTANCE{}, IDC_ARROW)};
    ASSERT_TRUE(RegisterClass(&windowClass));
    auto make = [] {
        return CreateWindow("PointerTest", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, HWND{},
                            HINSTANCE{}, 0);
    };
    auto pointerOver = [](HWND window) { return detail::Find(window)->widget->cursor().shape(); };
    const HWND before = make();
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_EQ(pointerOver(before), Qt::BlankCursor);
    const HWND during = make();
    EXPECT_EQ(pointerOver(during), Qt::BlankCursor);
    EXPECT_EQ(ShowCursor(false), -2);
    EXPECT_EQ(ShowCursor(true), -1);
    EXPECT_EQ(pointerOver(before), Qt::BlankCursor);

    dialogPointer = Qt::BlankCursor;
    EXPECT_EQ(DialogBox(instance, "OVER", during, LOOKINGPROC), 1);
    EXPECT_NE(dialogPointer, Qt::BlankCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // nothing hides it everywhere

    EXPECT_EQ(ShowCursor(true), 0);
    EXPECT_EQ(pointerOver(before), Qt::ArrowCursor);  // the class's pointer again
    EXPECT_EQ(pointerOver(during), Qt::ArrowCursor);
    EXPECT_EQ(ShowCursor(true), 1);
    EXPECT_EQ(ShowCursor(false), 0);
    EXPECT_EQ(pointerOver(before), Qt::ArrowCursor);
    DestroyWindow(before);
    DestroyWindow(during);
}

TEST(ScreenTest, DialogsOverAShownTopMostWindowAreTopMostToo) {
    const HINSTANCE instance = RegisterModule(&Resources);
    const WNDCLASS windowClass{0, PlainProc, instance, GetStockBrush(BLACK_BRUSH), "TopMostTest"};
    ASSERT_TRUE(RegisterClass(&windowClass));
    const HWND saver = CreateWindowEx(WS_EX_TOPMOST, "TopMostTest", nullptr, WS_POPUP | WS_VISIBLE,
                                      0, 0, 200, 100, HWND{}, instance, 0);
    ASSERT_TRUE(saver);
    const Qt::WindowFlags flags = detail::Find(saver)->widget->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));

    EXPECT_EQ(DialogBox(instance, "over", saver, LOOKINGPROC), 1);
    EXPECT_TRUE(dialogStaysOnTop);
    ShowWindow(saver, SW_HIDE);
    EXPECT_EQ(DialogBox(instance, "over", HWND{}, LOOKINGPROC), 1);
    EXPECT_FALSE(dialogStaysOnTop);  // nothing above which it must stay
    DestroyWindow(saver);
}

}  // namespace
}  // namespace platform
