// Window classes, windows, the message queue, input and timers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <utility>
#include <vector>

#include "platform/ui/objects.h"
#include "platform/ui/ui.h"

namespace platform {
namespace {

// What the test procedure saw, in order.
struct Seen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> seen;
LRESULT createResult = 0;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    seen.push_back({window, message, wParam, lParam});
    if (message == WM_CREATE) return createResult;
    return DefWindowProc(window, message, wParam, lParam);
}

class WindowTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        const WNDCLASS windowClass{0, RecordingProc, HINSTANCE{}, GetStockBrush(BLACK_BRUSH),
                                   "TestWindowClass"};
        ASSERT_TRUE(RegisterClass(&windowClass));
    }
    void SetUp() override {
        seen.clear();
        createResult = 0;
        window_ = CreateWindow("testwindowclass", "title", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                               HWND{}, HINSTANCE{}, 1234);
        ASSERT_TRUE(window_);
        DrainQueue();
        seen.clear();
    }
    void TearDown() override {
        if (IsWindow(window_)) DestroyWindow(window_);
        DrainQueue();
    }
    // Takes every waiting message off the queue without dispatching it (a paint that is due
    // still sends its WM_ERASEBKGND on the way).
    static void DrainQueue() {
        PostQuitMessage(0);
        MSG message;
        while (GetMessage(&message, HWND{}, 0, 0)) {
        }
    }
    MSG Next() {
        MSG message{};
        EXPECT_TRUE(GetMessage(&message, HWND{}, 0, 0));
        return message;
    }
    QWidget* Widget() { return detail::Find(window_)->widget; }

    HWND window_;
};

TEST_F(WindowTest, CreationSendsCreateWithItsParameterAndCanBeRefused) {
    seen.clear();
    const HWND other =
        CreateWindow("TESTWINDOWCLASS", nullptr, WS_POPUP, 0, 0, 50, 50, HWND{}, HINSTANCE{}, 77);
    ASSERT_TRUE(other);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().message, WM_CREATE);
    EXPECT_EQ(seen.front().lParam, 77);
    EXPECT_TRUE(DestroyWindow(other));

    createResult = -1;
    EXPECT_FALSE(
        CreateWindow("TestWindowClass", nullptr, WS_POPUP, 0, 0, 5, 5, HWND{}, HINSTANCE{}, 0));
    EXPECT_FALSE(
        CreateWindow("NoSuchClass", nullptr, WS_POPUP, 0, 0, 5, 5, HWND{}, HINSTANCE{}, 0));
    EXPECT_FALSE(CreateWindow("TestWindowClass", nullptr, WS_CHILD, 0, 0, 5, 5, HWND{}, HINSTANCE{},
                              0));  // a child needs a parent
    const WNDCLASS again{0, RecordingProc, HINSTANCE{}, HBRUSH{}, "testWINDOWclass"};
    EXPECT_FALSE(RegisterClass(&again));
}

TEST_F(WindowTest, PostedMessagesComeInOrderAndQuitEndsTheLoop) {
    EXPECT_TRUE(PostMessage(window_, WM_COMMAND, 119, MakeLong(1, 2)));
    EXPECT_TRUE(PostMessage(window_, WM_COMMAND, 120, 0));
    PostQuitMessage(3);
    EXPECT_FALSE(PostMessage(HWND{9999}, WM_COMMAND, 1, 0));

    MSG message = Next();
    EXPECT_EQ(message.window, window_);
    EXPECT_EQ(message.wParam, 119);
    EXPECT_EQ(LowWord(static_cast<DWORD>(message.lParam)), 1);
    EXPECT_EQ(HighWord(static_cast<DWORD>(message.lParam)), 2);
    EXPECT_EQ(DispatchMessage(&message), 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, WM_COMMAND);
    EXPECT_EQ(Next().wParam, 120);
    EXPECT_FALSE(GetMessage(&message, HWND{}, 0, 0));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3);
}

TEST_F(WindowTest, SendMessageCallsTheProcedureAtOnce) {
    EXPECT_EQ(SendMessage(window_, WM_COMMAND, 5, 6), 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, 5);
    EXPECT_EQ(seen[0].lParam, 6);
    EXPECT_EQ(SendMessage(HWND{}, WM_COMMAND, 5, 6), 0);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(WindowTest, RegisteredMessagesKeepTheirNumberWhateverTheCase) {
    const UINT help = RegisterWindowMessage("ScreenSaver.VanCal");
    EXPECT_GE(help, RegisteredMessageBase);
    EXPECT_EQ(RegisterWindowMessage("screensaver.vancal"), help);
    EXPECT_NE(RegisterWindowMessage("another"), help);
    EXPECT_EQ(RegisterWindowMessage(""), 0);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0);
}

TEST_F(WindowTest, DestroyingSendsDestroyAndInvalidatesTheHandle) {
    ASSERT_EQ(SetTimer(window_, 200, 10, nullptr), 200);
    PostMessage(window_, WM_COMMAND, 1, 0);
    EXPECT_TRUE(DestroyWindow(window_));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().message, WM_DESTROY);
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_FALSE(DestroyWindow(window_));
    EXPECT_FALSE(KillTimer(window_, 200));  // went with the window
    EXPECT_FALSE(PostMessage(window_, WM_COMMAND, 1, 0));
    RECT rect;
    EXPECT_FALSE(GetClientRect(window_, &rect));
    EXPECT_FALSE(GetDC(window_));
    // Its queued command went too: the next message is the quit posted after it.
    PostQuitMessage(0);
    MSG message;
    EXPECT_FALSE(GetMessage(&message, HWND{}, 0, 0));
}

TEST_F(WindowTest, TimersPostTheirIdAndAtMostOneTickWaits) {
    // Periods below the shortest, 0 among them, run at the shortest.
    const std::pair<UINT, int> periods[] = {{50, 50}, {0, 10},  {1, 10},
                                            {9, 10},  {10, 10}, {11, 11}};
    for (const auto& [asked, runs] : periods) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(SetTimer(window_, 200, asked, nullptr), 200);
        EXPECT_EQ(detail::TimerInterval(window_, 200), runs);
    }
    EXPECT_EQ(SetTimer(window_, 0, 10, nullptr), 0);
    EXPECT_EQ(SetTimer(HWND{}, 7, 10, nullptr), 0);
    QTest::qWait(5 * MinimumTimerPeriod);  // several periods pass while nobody takes ticks
    MSG message = Next();
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.wParam, 200);
    EXPECT_EQ(message.window, window_);
    // The ticks that fell due meanwhile were one waiting message.
    PostQuitMessage(0);
    EXPECT_FALSE(GetMessage(&message, HWND{}, 0, 0));

    QTest::qWait(3 * MinimumTimerPeriod);
    EXPECT_TRUE(KillTimer(window_, 200));  // and takes its waiting tick with it
    EXPECT_FALSE(KillTimer(window_, 200));
    PostQuitMessage(0);
    EXPECT_FALSE(GetMessage(&message, HWND{}, 0, 0));
}

TEST_F(WindowTest, InputBecomesMessages) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(Widget(), &enter);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ب"));
    QApplication::sendEvent(Widget(), &letter);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), QPointF(12, 34), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Widget(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 50), QPointF(40, 50), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Widget(), &move);
    QWheelEvent wheel(QPointF(5, 6), QPointF(5, 6), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Widget(), &wheel);

    MSG message = Next();
    EXPECT_EQ(message.message, WM_KEYDOWN);
    EXPECT_EQ(message.wParam, VK_RETURN);
    message = Next();
    EXPECT_EQ(message.message, WM_KEYDOWN);
    EXPECT_EQ(message.wParam, VK_OTHER);
    message = Next();
    EXPECT_EQ(message.message, WM_CHAR);
    EXPECT_EQ(message.wParam, 0xC8);  // the code page byte of the letter
    message = Next();
    EXPECT_EQ(message.message, WM_LBUTTONDOWN);
    EXPECT_EQ(message.lParam, MakeLong(12, 34));
    message = Next();
    EXPECT_EQ(message.message, WM_MOUSEMOVE);
    EXPECT_EQ(message.lParam, MakeLong(40, 50));
    message = Next();
    EXPECT_EQ(message.message, WM_MOUSEWHEEL);
    EXPECT_EQ(static_cast<std::int16_t>(message.wParam), -120);  // a notch towards the user
    EXPECT_EQ(message.lParam, MakeLong(5, 6));
}

TEST_F(WindowTest, ClosingTheFrameOnlyAsksTheProcedure) {
    Widget()->show();
    Widget()->close();
    EXPECT_TRUE(IsWindow(window_));
    MSG message = Next();
    EXPECT_EQ(message.message, WM_CLOSE);
    DispatchMessage(&message);  // the test procedure leaves it to DefWindowProc: destroy
    EXPECT_FALSE(IsWindow(window_));
}

TEST_F(WindowTest, ShowingPaintsOnceTheQueueIsEmptyAfterErasingWithTheClassBrush) {
    HDC context = GetDC(window_);
    RECT all{0, 0, 200, 100};
    FillRect(context, &all, GetStockBrush(WHITE_BRUSH));
    ReleaseDC(window_, context);

    ShowWindow(window_, SW_SHOW);
    PostMessage(window_, WM_COMMAND, 1, 0);
    EXPECT_EQ(Next().message, WM_COMMAND);  // posted messages come before the paint
    seen.clear();
    const MSG paint = Next();
    EXPECT_EQ(paint.message, WM_PAINT);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, WM_ERASEBKGND);
    context = GetDC(window_);
    EXPECT_EQ(GetPixel(context, 100, 50), 0x000000u);  // DefWindowProc filled it black
    ReleaseDC(window_, context);

    seen.clear();
    ShowWindow(window_, SW_HIDE);
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);  // erases and paints at once
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_ERASEBKGND);
    EXPECT_EQ(seen[1].message, WM_PAINT);
}

TEST_F(WindowTest, DestroyedWindowsLeaveNoWidgetBehind) {
    const QPointer<QWidget> widget = Widget();
    ASSERT_TRUE(DestroyWindow(window_));
    DrainQueue();  // the next message deletes what the window left
    EXPECT_TRUE(widget.isNull());
}

TEST_F(WindowTest, AGrowingWindowIsErasedWhereItGrew) {
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    Widget()->resize(300, 150);
    QApplication::processEvents();
    EXPECT_EQ(Next().message, WM_SIZE);
    seen.clear();
    EXPECT_EQ(Next().message, WM_PAINT);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].message, WM_ERASEBKGND);
    RECT rect{};
    GetClientRect(window_, &rect);
    EXPECT_EQ(rect.right, 300);
    EXPECT_EQ(rect.bottom, 150);
}

TEST_F(WindowTest, FocusIsKnownByTheWindowThatHasIt) {
    Widget()->show();
    Widget()->activateWindow();
    SetFocus(window_);
    QApplication::processEvents();
    EXPECT_EQ(GetFocus(), window_);
}

// A window moves and sizes by its whole rectangle, which is its client area where nothing
// draws a frame (a pop-up); SetWindowPos does the same one part at a time and restacks it.
TEST_F(WindowTest, WindowsMoveSizeAndRestack) {
    DestroyWindow(window_);
    window_ = CreateWindow("TestWindowClass", nullptr, WS_POPUP, 10, 10, 200, 100, HWND{},
                           HINSTANCE{}, 0);
    ASSERT_TRUE(window_);
    auto rectOf = [this] {
        RECT rect{};
        EXPECT_TRUE(GetWindowRect(window_, &rect));
        return std::vector<int>{rect.left, rect.top, rect.right, rect.bottom};
    };
    EXPECT_EQ(rectOf(), (std::vector<int>{10, 10, 210, 110}));
    ASSERT_TRUE(MoveWindow(window_, 30, 40, 120, 80, true));
    EXPECT_EQ(rectOf(), (std::vector<int>{30, 40, 150, 120}));
    RECT client{};
    GetClientRect(window_, &client);
    EXPECT_EQ(client.right, 120);
    EXPECT_EQ(client.bottom, 80);

    struct Case {
        HWND after;
        int x, y, width, height;
        UINT flags;
        std::vector<int> rect;
        bool onTop, shown;
    };
    const Case cases[] = {
        {HWND_TOP, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER, {5, 6, 125, 86}, false, false},
        {HWND_TOP, 0, 0, 60, 50, SWP_NOMOVE | SWP_NOZORDER, {5, 6, 65, 56}, false, false},
        {HWND_TOPMOST,
         0,
         0,
         0,
         0,
         SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW,
         {5, 6, 65, 56},
         true,
         true},
        {HWND_NOTOPMOST, 1, 2, 3, 4, SWP_NOMOVE | SWP_NOSIZE, {5, 6, 65, 56}, false, true},
        {HWND_BOTTOM, 7, 8, 9, 10, SWP_HIDEWINDOW, {7, 8, 16, 18}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ASSERT_TRUE(SetWindowPos(window_, c.after, c.x, c.y, c.width, c.height, c.flags));
        EXPECT_EQ(rectOf(), c.rect);
        const QWidget* widget = detail::Find(window_)->widget;
        EXPECT_EQ(widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop);
        EXPECT_EQ(widget->isVisible(), c.shown);
    }
    RECT rect;
    EXPECT_FALSE(GetWindowRect(HWND{}, &rect));
    EXPECT_FALSE(GetWindowRect(window_, nullptr));
    EXPECT_FALSE(MoveWindow(HWND{}, 0, 0, 10, 10, true));
    EXPECT_FALSE(SetWindowPos(HWND{}, HWND_TOP, 0, 0, 10, 10, 0));
}

// Left to the desktop, a window takes the default size; a default width takes the default
// height with it, whatever height is given.
TEST_F(WindowTest, DefaultSizesComeTogether) {
    for (const int height : {0, 77, int{CW_USEDEFAULT}}) {
        SCOPED_TRACE(height);
        const HWND window =
            CreateWindow("TestWindowClass", nullptr, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                         CW_USEDEFAULT, height, HWND{}, HINSTANCE{}, 0);
        ASSERT_TRUE(window);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, 640);
        EXPECT_EQ(client.bottom, 480);
        DestroyWindow(window);
    }
}

TEST_F(WindowTest, ClientRectIsTheWindowsSize) {
    RECT rect{};
    ASSERT_TRUE(GetClientRect(window_, &rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 200);
    EXPECT_EQ(rect.bottom, 100);
}

}  // namespace
}  // namespace platform
