// The tray icon: the day of the Hijri month, drawn.
#pragma once

#include <QIcon>

namespace desk {

// The number on a dark, light-rimmed tile, so that it reads on light and dark panels alike,
// drawn for each of the panel sizes; 0, a day without a Hijri date, shows a dash.
QIcon DayIcon(int hijriDay);

}  // namespace desk
