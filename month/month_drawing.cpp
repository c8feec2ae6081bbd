// The month's timetable drawn with QPainter.
//
// The page is laid out once, in tenths of a millimetre of an A4 sheet, and the painter's
// transform maps that onto whatever device draws it: a window's pixels, a printer's dots or
// a PDF's points. Text stays text, so a PDF holds the words themselves, shaped by Qt.
#include "month/month_drawing.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>
#include <algorithm>
#include <array>
#include <numeric>

namespace vancal {
namespace {

constexpr double DesignWidth = PageWidthMm * 10;    // 2100
constexpr double DesignHeight = PageHeightMm * 10;  // 2970
constexpr double Margin = 120;
constexpr double TableWidth = DesignWidth - 2 * Margin;  // 1860
constexpr double TableTop = 470;
constexpr double LegendHeight = 60;
constexpr double TableBottom = DesignHeight - Margin - LegendHeight - 40;  // room for 31 days
constexpr double LargestRowHeight = 80;

// The widths of the weekday and the two dates; the six times share the rest alike.
constexpr double WeekdayWidth = 240;
constexpr double GregorianWidth = 250;
constexpr double HijriWidth = 300;
constexpr double TimeWidth = (TableWidth - WeekdayWidth - GregorianWidth - HijriWidth) / 6;

constexpr std::array<double, PageColumnCount> ColumnWidths = {
    WeekdayWidth, GregorianWidth, HijriWidth, TimeWidth, TimeWidth,
    TimeWidth,    TimeWidth,      TimeWidth,  TimeWidth};

// Light tints, told apart on a grey printer by their lightness too.
const QColor HeadingTint(0xe4, 0xe4, 0xe4);
const QColor FridayTint(0xd5, 0xec, 0xd4);
const QColor RamadanTint(0xfb, 0xe9, 0xc0);
const QColor RuleColour(0x99, 0x99, 0x99);
const QColor TextColour(0x11, 0x11, 0x11);
constexpr double RuleWidth = 2;        // 0.2 mm
constexpr double TodayFrameWidth = 7;  // 0.7 mm

// The sans face of the dialogs' family, which holds Arabic and the Latin digits; a place's
// Latin name or zone takes its letters from another face. Its joined letters, lam-alef
// included, keep their Unicode letters in a PDF, so the words can be searched and copied;
// the Naskh face's lam-alef, for one, comes out of a PDF as no letter at all.
QFont PageFont(int size, bool bold) {
    QFont font(QStringLiteral("Noto Sans Arabic UI"));
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A line of text centred across the page, cut with an ellipsis where it is too long.
void DrawLine(QPainter& painter, const std::string& text, double top, double height, int size,
              bool bold) {
    painter.setFont(PageFont(size, bold));
    const QRectF line(Margin, top, TableWidth, height);
    const QString shown =
        painter.fontMetrics().elidedText(Text(text), Qt::ElideLeft, static_cast<int>(TableWidth));
    painter.drawText(line, Qt::AlignCenter, shown);
}

// Where a column starts: the first column at the right edge when the page reads right to
// left, at the left edge otherwise.
double ColumnLeft(std::size_t column, bool rightToLeft) {
    const double before = std::accumulate(ColumnWidths.begin(), ColumnWidths.begin() + column, 0.0);
    return rightToLeft ? Margin + TableWidth - before - ColumnWidths[column] : Margin + before;
}

void DrawCells(QPainter& painter, const std::array<std::string, PageColumnCount>& cells, double top,
               double height, bool rightToLeft) {
    for (std::size_t column = 0; column < PageColumnCount; ++column) {
        const QRectF cell(ColumnLeft(column, rightToLeft), top, ColumnWidths[column], height);
        painter.drawText(cell, Qt::AlignCenter, Text(cells[column]));
    }
}

void DrawRules(QPainter& painter, double top, double bottom, double rowHeight, bool rightToLeft) {
    painter.setPen(QPen(RuleColour, RuleWidth));
    for (double y = top; y <= bottom + 0.5; y += rowHeight)
        painter.drawLine(QPointF(Margin, y), QPointF(Margin + TableWidth, y));
    painter.drawLine(QPointF(Margin, top), QPointF(Margin, bottom));
    painter.drawLine(QPointF(Margin + TableWidth, top), QPointF(Margin + TableWidth, bottom));
    for (std::size_t column = 1; column < PageColumnCount; ++column) {
        const double x = ColumnLeft(column, rightToLeft) + (rightToLeft ? ColumnWidths[column] : 0);
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
}

// The three marks and their words below the table, as the page reads.
void DrawLegend(QPainter& painter, const MonthPage& page, double top) {
    constexpr double Swatch = 40;
    constexpr double Gap = 30;
    painter.setFont(PageFont(34, false));
    // From the table's right edge leftwards when the page reads right to left, else from its
    // left edge rightwards: each swatch first, then its word.
    const double direction = page.rightToLeft ? -1 : 1;
    double edge = page.rightToLeft ? Margin + TableWidth : Margin;
    for (std::size_t i = 0; i < page.legend.size(); ++i) {
        const double swatchLeft = page.rightToLeft ? edge - Swatch : edge;
        const QRectF swatch(swatchLeft, top + (LegendHeight - Swatch) / 2, Swatch, Swatch);
        if (i == 2) {
            painter.setPen(QPen(TextColour, TodayFrameWidth));
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(QPen(RuleColour, RuleWidth));
            painter.setBrush(i == 0 ? FridayTint : RamadanTint);
        }
        painter.drawRect(swatch);
        painter.setPen(TextColour);
        const QString word = Text(page.legend[i]);
        const double width = painter.fontMetrics().horizontalAdvance(word);
        const double textLeft =
            page.rightToLeft ? swatch.left() - Gap / 2 - width : swatch.right() + Gap / 2;
        const QRectF text(textLeft, top, width, LegendHeight);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignHCenter, word);
        edge = (page.rightToLeft ? text.left() : text.right()) + direction * 2 * Gap;
    }
}

}  // namespace

QRectF PageRectIn(const QRectF& bounds) {
    const double scale = std::min(bounds.width() / PageWidthMm, bounds.height() / PageHeightMm);
    const QSizeF size(PageWidthMm * scale, PageHeightMm * scale);
    return {bounds.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

void DrawMonthPage(QPainter& painter, const MonthPage& page, const QRectF& area) {
    static_assert(std::size(ColumnWidths) == PageColumnCount);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(area.topLeft());
    const double scale = area.width() / DesignWidth;
    painter.scale(scale, scale);
    painter.setLayoutDirection(page.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    painter.fillRect(QRectF(0, 0, DesignWidth, DesignHeight), Qt::white);

    painter.setPen(TextColour);
    DrawLine(painter, page.title, Margin, 110, 80, true);
    DrawLine(painter, page.subtitle, Margin + 110, 80, 54, false);
    DrawLine(painter, page.site, Margin + 200, 70, 46, true);
    DrawLine(painter, page.method, Margin + 270, 60, 32, false);

    const auto rowCount = static_cast<double>(page.rows.size() + 1);
    const double rowHeight = std::min(LargestRowHeight, (TableBottom - TableTop) / rowCount);
    const double bottom = TableTop + rowHeight * rowCount;
    painter.fillRect(QRectF(Margin, TableTop, TableWidth, rowHeight), HeadingTint);
    painter.setFont(PageFont(34, true));
    DrawCells(painter, page.headings, TableTop, rowHeight, page.rightToLeft);

    const double datesWidth = WeekdayWidth + GregorianWidth + HijriWidth;
    double top = TableTop + rowHeight;
    for (const PageRow& row : page.rows) {
        if (row.ramadan) painter.fillRect(QRectF(Margin, top, TableWidth, rowHeight), RamadanTint);
        // Friday tints the day's own cells, so that a Friday of Ramadan shows both marks.
        if (row.friday) {
            painter.fillRect(QRectF(Margin + TableWidth - datesWidth, top, datesWidth, rowHeight),
                             FridayTint);
        }
        painter.setPen(TextColour);
        painter.setFont(PageFont(34, row.today || row.friday));
        DrawCells(painter, row.cells, top, rowHeight, page.rightToLeft);
        top += rowHeight;
    }
    DrawRules(painter, TableTop, bottom, rowHeight, page.rightToLeft);
    // The frame of today goes over the rules around it.
    for (std::size_t i = 0; i < page.rows.size(); ++i) {
        if (!page.rows[i].today) continue;
        painter.setPen(QPen(TextColour, TodayFrameWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(Margin, TableTop + rowHeight * static_cast<double>(i + 1),
                                TableWidth, rowHeight));
    }
    DrawLegend(painter, page, bottom + 40);
    painter.restore();
}

}  // namespace vancal
