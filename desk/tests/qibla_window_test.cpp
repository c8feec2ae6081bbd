// The companion's Qibla window: its lines, and the compass as a person sees it, north up
// and east to the right in a right-to-left window.
#include "desk/qibla_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

#include "prayer/world/qibla.h"
#include "site/site.h"
#include "site/site_qibla.h"
#include "test_support/texts_language.h"

namespace desk {
namespace {

// 2025-05-28 06:00 UTC, 09:00 in Riyadh: the sun is up in the east.
constexpr Instant May28Morning = 1748412000;

Site Riyadh() {
    return vancal::CitySite(2, 0);
}

// How many pixels of `colour` lie within a few pixels of the point at `bearing`, `share` of
// the way from the dial's centre to its rim.
int ColouredNear(const QImage& image, double bearing, double share, QRgb colour) {
    const double radius = image.width() / 2.0 - 14;
    const double angle = bearing * std::numbers::pi / 180.0;
    const int x = static_cast<int>(image.width() / 2.0 + share * radius * std::sin(angle));
    const int y = static_cast<int>(image.height() / 2.0 - share * radius * std::cos(angle));
    int count = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) == colour) ++count;
        }
    }
    return count;
}

QImage Drawn(const CompassDial& dial) {
    return const_cast<CompassDial&>(dial).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(QiblaWindowTest, SaysTheBearingTheDistanceAndTheSunInTheUsersLanguage) {
    const struct {
        const char* language;
        QString start;
        QString sunInQibla;
        Qt::LayoutDirection direction;
    } rows[] = {
        {"ar",
         QStringLiteral("القبلة من الرياض\n"
                        "اتجاه القبلة: 244.53° من الشمال الجغرافي\n"
                        "المسافة إلى الكعبة: 790 كم\n"
                        "سمت الشمس الآن: "),
         QStringLiteral("الشمس في اتجاه القبلة: 12:1"), Qt::RightToLeft},
        {"en",
         QStringLiteral("Qibla from Riyadh\n"
                        "Qibla bearing: 244.53° from true north\n"
                        "Distance to the Kaaba: 790 km\n"
                        "The sun's bearing now: "),
         QStringLiteral("The sun is towards the Qibla: 12:1"), Qt::LeftToRight},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        const test_support::TextsLanguage language(row.language);
        QiblaWindow window;
        window.ShowFor(Riyadh(), May28Morning, HourClock::TwentyFour);
        const QString lines = window.Lines();
        EXPECT_TRUE(lines.startsWith(row.start)) << lines.toStdString();
        // The sun passes over the Kaaba that day at 12:18 Riyadh's time, and so stands in the
        // Qibla seen from Riyadh too.
        EXPECT_TRUE(lines.contains(row.sunInQibla)) << lines.toStdString();
        EXPECT_EQ(window.layoutDirection(), row.direction);
    }
}

TEST(QiblaWindowTest, DrawsTheQiblaAndTheSunWhereTheyAre) {
    QiblaWindow window;
    window.ShowFor(Riyadh(), May28Morning, HourClock::TwentyFour);
    const QImage image = Drawn(window.Dial());
    // West-south-west, not the east-south-east a mirrored drawing would show.
    EXPECT_GT(ColouredNear(image, 244.53, 0.5, CompassDial::QiblaColour), 10);
    EXPECT_EQ(ColouredNear(image, 360 - 244.53, 0.5, CompassDial::QiblaColour), 0);
    const double sunAzimuth =
        world::SunDirectionAt(vancal::SitePosition(Riyadh()), May28Morning).azimuth;
    EXPECT_GT(ColouredNear(image, sunAzimuth, 1.0, CompassDial::SunColour), 10);
    EXPECT_EQ(ColouredNear(image, 360 - sunAzimuth, 1.0, CompassDial::SunColour), 0);
}

TEST(QiblaWindowTest, AtTheKaabaDrawsNoDirection) {
    const test_support::TextsLanguage arabic("ar");
    vancal::PrayerPlace kaaba{"الكعبة", world::Kaaba, "Asia/Riyadh"};
    const std::optional<Site> site = vancal::PlaceSite(kaaba, 0);
    ASSERT_TRUE(site);
    QiblaWindow window;
    window.ShowFor(*site, May28Morning, HourClock::TwentyFour);
    EXPECT_TRUE(window.Lines().contains(QStringLiteral("\nالكعبة أمامك\n")))
        << window.Lines().toStdString();
    EXPECT_FALSE(window.Lines().contains(QStringLiteral("الشمس في اتجاه")))
        << window.Lines().toStdString();
    const QImage image = Drawn(window.Dial());
    int qiblaPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            qiblaPixels += image.pixel(x, y) == CompassDial::QiblaColour ? 1 : 0;
    }
    EXPECT_EQ(qiblaPixels, 0);
}

}  // namespace
}  // namespace desk
