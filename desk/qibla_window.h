// The companion's Qibla window: a compass drawn with north up and the Kaaba's direction
// marked, the bearing in degrees, the distance, the sun's azimuth now, and the times of the
// day when the sun stands in the Qibla or behind one, right to left.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "desk/hour_clock.h"
#include "desk/reminder_schedule.h"

namespace desk {

// The compass: north up and east to the right, as on a map, whatever the text's direction;
// the Qibla as a line from the centre to the rim with the Kaaba at its end, and the sun on
// the rim at its azimuth, filled while it is up.
class CompassDial : public QWidget {
  public:
    explicit CompassDial(QWidget* parent = nullptr);

    // The bearing in degrees from north; nothing at the Kaaba, or opposite it.
    void SetQibla(std::optional<double> bearing);
    void SetSun(double azimuth, bool up);

    // The colours a look at the drawing tells apart.
    static constexpr QRgb QiblaColour = 0xff1b7a3c;
    static constexpr QRgb SunColour = 0xffe8a317;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<double> bearing_;
    double sunAzimuth_ = 0;
    bool sunUp_ = false;
};

class QiblaWindow : public QWidget {
  public:
    QiblaWindow();

    // Shows the site's Qibla, the sun at `now` and the moments of the site's day then, with
    // times on `clock`. While the window shows, the sun moves on each minute.
    void ShowFor(const Site& site, Instant now, HourClock clock);

    const CompassDial& Dial() const { return dial_; }
    // The lines beside the drawing, in order, for a reader of the window.
    QString Lines() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Refresh();

    CompassDial dial_;
    QLabel place_, bearing_, distance_, sun_, moments_;
    QTimer minute_;
    std::optional<Site> site_;
    HourClock clock_ = HourClock::TwentyFour;
};

}  // namespace desk
