// The companion's Qibla window.
#include "desk/qibla_window.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>
#include <string_view>

#include "desk/desk_texts.h"
#include "desk/translated.h"
#include "site/site_qibla.h"

namespace desk {
namespace {

using vancal::TrLater;
using world::QiblaWay;
using world::SunInQibla;

constexpr std::string_view QiblaTitle = TrLater("Qibla");
constexpr std::string_view QiblaFrom = TrLater("Qibla from ");
constexpr std::string_view BearingLabel = TrLater("Qibla bearing: ");
constexpr std::string_view FromNorth = TrLater(" from true north");
constexpr std::string_view KaabaBefore = TrLater("The Kaaba is before you");
constexpr std::string_view EveryWay = TrLater("Every way leads to the Kaaba");
constexpr std::string_view DistanceLabel = TrLater("Distance to the Kaaba: ");
constexpr std::string_view Kilometres = TrLater(" km");
constexpr std::string_view SunNowLabel = TrLater("The sun's bearing now: ");
constexpr std::string_view BelowHorizon = TrLater(" (below the horizon)");
constexpr QChar Degree(0x00B0);
constexpr std::string_view SunTowards = TrLater("The sun is towards the Qibla: ");
constexpr std::string_view SunBehind =
    TrLater("The sun is behind you, your shadow towards the Qibla: ");
constexpr std::string_view SunNever =
    TrLater("Today the sun stands neither towards the Qibla nor behind it");
// The four points of the compass by their initials, clockwise from north.
constexpr std::string_view Points[4] = {TrLater("N"), TrLater("E"), TrLater("S"), TrLater("W")};

// The sun is up, as sunrise and sunset take it.
constexpr double SunUpAltitude = -50.0 / 60.0;
constexpr int DialSize = 220;

QString Degrees(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// The point at `bearing` degrees from north, `radius` from `centre`, on a screen whose y
// grows downwards.
QPointF AtBearing(QPointF centre, double radius, double bearing) {
    const double angle = bearing * std::numbers::pi / 180.0;
    return {centre.x() + radius * std::sin(angle), centre.y() - radius * std::cos(angle)};
}

}  // namespace

CompassDial::CompassDial(QWidget* parent) : QWidget(parent) {
    setFixedSize(DialSize, DialSize);
}

void CompassDial::SetQibla(std::optional<double> bearing) {
    bearing_ = bearing;
    update();
}

void CompassDial::SetSun(double azimuth, bool up) {
    sunAzimuth_ = azimuth;
    sunUp_ = up;
    update();
}

void CompassDial::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = std::min(width(), height()) / 2.0 - 14;
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawEllipse(centre, radius, radius);
    // A tick every 30 degrees, longer at the four points.
    for (int bearing = 0; bearing < 360; bearing += 30) {
        const double inner = radius - (bearing % 90 == 0 ? 12 : 6);
        painter.drawLine(AtBearing(centre, inner, bearing), AtBearing(centre, radius, bearing));
    }
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    for (int i = 0; i < 4; ++i) {
        const QPointF at = AtBearing(centre, radius - 24, 90.0 * i);
        painter.setPen(i == 0 ? QColor(Qt::red) : palette().color(QPalette::WindowText));
        painter.drawText(QRectF(at.x() - 12, at.y() - 12, 24, 24), Qt::AlignCenter,
                         Translated(Points[i]));
    }
    if (bearing_) {
        const QPointF end = AtBearing(centre, radius - 8, *bearing_);
        painter.setPen(QPen(QColor::fromRgb(QiblaColour), 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre, end);
        // The Kaaba at the line's end: a black square turned with the line.
        painter.save();
        painter.translate(end);
        painter.rotate(*bearing_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRect(QRectF(-7, -7, 14, 14));
        painter.restore();
    }
    const QPointF sun = AtBearing(centre, radius, sunAzimuth_);
    painter.setPen(QPen(QColor::fromRgb(SunColour), 3));
    painter.setBrush(sunUp_ ? QBrush(QColor::fromRgb(SunColour)) : QBrush(Qt::NoBrush));
    painter.drawEllipse(sun, 9, 9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawEllipse(centre, 4, 4);
}

QiblaWindow::QiblaWindow() {
    setWindowTitle(Translated(QiblaTitle));
    setLayoutDirection(TextsDirection());
    auto* lines = new QVBoxLayout;
    for (QLabel* label : {&place_, &bearing_, &distance_, &sun_, &moments_})
        lines->addWidget(label);
    QFont bold = place_.font();
    bold.setBold(true);
    place_.setFont(bold);
    lines->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(&dial_);
    layout->addLayout(lines);
    minute_.setSingleShot(true);
    connect(&minute_, &QTimer::timeout, this, &QiblaWindow::Refresh);
}

void QiblaWindow::ShowFor(const Site& site, Instant now, HourClock clock) {
    site_ = site;
    clock_ = clock;
    const vancal::SiteQibla at = vancal::QiblaAtSite(site, SiteClockAt(site, now).date, now);
    place_.setText(Translated(QiblaFrom) + QString::fromStdString(SiteName(site)));
    switch (at.qibla.way) {
        case QiblaWay::Towards:
            bearing_.setText(Translated(BearingLabel) + Degrees(at.qibla.bearing, 2) + Degree +
                             Translated(FromNorth));
            dial_.SetQibla(at.qibla.bearing);
            break;
        case QiblaWay::AtTheKaaba:
            bearing_.setText(Translated(KaabaBefore));
            dial_.SetQibla(std::nullopt);
            break;
        case QiblaWay::EveryWay:
            bearing_.setText(Translated(EveryWay));
            dial_.SetQibla(std::nullopt);
            break;
    }
    const double km = at.qibla.distanceKm;
    distance_.setText(Translated(DistanceLabel) + Degrees(km, km < 100 ? 1 : 0) +
                      Translated(Kilometres));
    const bool up = at.sunNow.altitude > SunUpAltitude;
    sun_.setText(Translated(SunNowLabel) + Degrees(at.sunNow.azimuth, 1) + Degree +
                 (up ? QString() : Translated(BelowHorizon)));
    dial_.SetSun(at.sunNow.azimuth, up);
    QStringList moments;
    for (const vancal::SiteQiblaMoment& moment : at.moments) {
        moments << (moment.kind == SunInQibla::Towards ? Translated(SunTowards)
                                                       : Translated(SunBehind)) +
                       QString::fromStdString(ClockTimeText(moment.minuteOfDay, clock));
    }
    if (moments.isEmpty() && at.qibla.way == QiblaWay::Towards) moments << Translated(SunNever);
    moments_.setText(moments.join(QLatin1Char('\n')));
    moments_.setVisible(!moments.isEmpty());
    if (isVisible()) minute_.start(static_cast<int>((60 - now % 60) * 1000));
}

QString QiblaWindow::Lines() const {
    QStringList lines;
    for (const QLabel* label : {&place_, &bearing_, &distance_, &sun_, &moments_}) {
        if (!label->text().isEmpty()) lines << label->text();
    }
    return lines.join(QLatin1Char('\n'));
}

void QiblaWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void QiblaWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    minute_.stop();
}

// The sun moves, and at midnight the day's moments change: both are read afresh each minute
// while the window shows, and not at all while it does not.
void QiblaWindow::Refresh() {
    if (site_) ShowFor(*site_, QDateTime::currentSecsSinceEpoch(), clock_);
}

}  // namespace desk
