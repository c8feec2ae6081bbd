// The month's timetable window on a real X display: it opens on the site's month with the
// page drawn, and a key and a click, given through the X server, turn the month.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "desk/month_window.h"

namespace desk {
namespace {

// Runs xdotool with the arguments; false when it could not.
bool XDoTool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool Shows(const MonthWindow& window, const vancal::MonthRequest& month) {
    return window.CurrentMonth().year == month.year && window.CurrentMonth().month == month.month;
}

std::string MonthText(const vancal::MonthRequest& month) {
    return std::to_string(month.year) + "-" + std::to_string(month.month);
}

// The text of the page: pixels much darker than the page's tints and rules.
int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 64) ++dark;
        }
    }
    return dark;
}

TEST(MonthWindow, OpensOnTheSitesMonthAndTurnsByKeyAndButton) {
    const vancal::Site riyadh = vancal::CitySite(2, 0);
    MonthWindow window(riyadh, HourClock::TwentyFour);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << "the window was never shown";
    const vancal::GregorianDate today =
        vancal::SiteClockAt(riyadh, QDateTime::currentSecsSinceEpoch()).date;
    const vancal::MonthRequest start = window.CurrentMonth();
    EXPECT_EQ(start.year, today.year);
    EXPECT_EQ(start.month, today.month);
    EXPECT_GT(DarkPixels(window.grab().toImage()), 2000) << "the page shows no text";

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }))
        << "the window never took the keyboard";
    const vancal::MonthRequest next = vancal::ShiftedMonth(start, 1);
    ASSERT_TRUE(XDoTool({QStringLiteral("key"), QStringLiteral("Next")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(window, next); }))
        << "Page Down left the window on " << MonthText(window.CurrentMonth()) << ", not "
        << MonthText(next);

    // The previous month's button, clicked where it shows.
    const auto* previous = window.findChild<QPushButton*>(QStringLiteral("previous"));
    ASSERT_NE(previous, nullptr);
    const QPoint centre = previous->mapToGlobal(previous->rect().center());
    ASSERT_TRUE(
        XDoTool({QStringLiteral("mousemove"), QString::number(centre.x()),
                 QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(window, start); }))
        << "the previous month's button left the window on " << MonthText(window.CurrentMonth())
        << ", not " << MonthText(start);

    // Right to left, the right arrow goes back as the button on the right does.
    ASSERT_TRUE(XDoTool({QStringLiteral("key"), QStringLiteral("Right")}));
    const vancal::MonthRequest before = vancal::ShiftedMonth(start, -1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shows(window, before); }))
        << "the right arrow left the window on " << MonthText(window.CurrentMonth()) << ", not "
        << MonthText(before);
}

}  // namespace
}  // namespace desk

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
