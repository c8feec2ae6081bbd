// The tray icon, drawn.
#include "desk/day_icon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace desk {
namespace {

// Deep green with a pale rim: the rim marks the tile on a dark panel, the tile itself on a
// light one, and white digits on it stand out from both.
const QColor TileColour(0x0B, 0x5D, 0x3B);
const QColor RimColour(0xE8, 0xF5, 0xE9);

QPixmap DrawDay(int hijriDay, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal rim = size >= 32 ? 2.0 : 1.0;
    const QRectF tile(rim / 2, rim / 2, size - rim, size - rim);
    painter.setPen(QPen(RimColour, rim));
    painter.setBrush(TileColour);
    painter.drawRoundedRect(tile, size / 6.0, size / 6.0);

    const QString text = hijriDay > 0 ? QString::number(hijriDay) : QStringLiteral("-");
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Two digits fill the tile's width at about this height on a small icon.
    font.setPixelSize(std::max(8, size * (text.size() > 1 ? 11 : 14) / 16));
    font.setStretch(text.size() > 1 ? QFont::SemiCondensed : QFont::Unstretched);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile, Qt::AlignCenter, text);
    return pixmap;
}

}  // namespace

QIcon DayIcon(int hijriDay) {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(DrawDay(hijriDay, size));
    return icon;
}

}  // namespace desk
