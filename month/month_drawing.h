// The month's timetable drawn with QPainter on any device: the window's view, a printer's
// page and a PDF page alike, so that what is seen is what is printed.
#pragma once

#include <QPainter>
#include <QRectF>

#include "month/month_page.h"

namespace vancal {

// An A4 page, portrait: what the drawing's proportions are made for.
inline constexpr double PageWidthMm = 210.0;
inline constexpr double PageHeightMm = 297.0;

// Draws the page into `area`, which has the page's proportions (any other area is filled
// across its width and the page is cut or leaves room below). The background is white.
void DrawMonthPage(QPainter& painter, const MonthPage& page, const QRectF& area);

// The largest rectangle of the page's proportions centred in `bounds`.
QRectF PageRectIn(const QRectF& bounds);

}  // namespace vancal
