// Whether a dialog's control shows its text whole, as a person sees it: the ink the control
// draws of its text against the ink the same text has when drawn alone, with nothing to cut
// it. A descender, a mark or a letter cut off by the control's edge makes the two differ.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <optional>
#include <string>

namespace test_support {

// The text is drawn in pure red, which no frame, background or icon of the style holds.
inline bool IsInk(QRgb pixel) {
    return qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)) > 48;
}

// The smallest rectangle that holds every pixel of ink, or nothing when there is none.
inline std::optional<QRect> InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(image.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
        }
    }
    if (bounds.isNull()) return std::nullopt;
    return bounds;
}

// The text's ink drawn alone in the font, on a canvas far larger than any line of it.
inline std::optional<QRect> InkAlone(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QImage canvas(metrics.horizontalAdvance(text) + 4 * metrics.height(), 4 * metrics.height(),
                  QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    painter.drawText(QPointF(2 * metrics.height(), 2 * metrics.height()), text);
    painter.end();
    return InkBounds(canvas);
}

// The control's own drawing of its text, in red: its text roles only are changed. A combo
// box's text is its edit field's, beside its arrow; a drop-down list has none, and draws its
// text itself.
inline std::optional<QRect> InkShown(QWidget* control) {
    QRect part;  // empty: the whole control
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->lineEdit() != nullptr) {
            control = combo->lineEdit();
        } else {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            part = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, combo);
        }
    }
    const QPalette saved = control->palette();
    QPalette red = saved;
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            red.setColor(group, role, Qt::red);
        }
    }
    control->setPalette(red);
    const QImage shown = (part.isEmpty() ? control->grab() : control->grab(part)).toImage();
    control->setPalette(saved);
    return InkBounds(shown);
}

// The text a control shows, for the controls whose text is theirs to draw.
inline std::optional<QString> ShownText(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty()) return std::nullopt;
        return label->text();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(control)) return box->title();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    return std::nullopt;
}

// Empty when the control shows its text whole; else what differs, for a failure message.
inline std::string InkCut(QWidget* control) {
    const std::optional<QString> text = ShownText(control);
    if (!text || text->trimmed().isEmpty()) return {};
    const std::optional<QRect> alone = InkAlone(control->font(), QString(*text).remove(u'&'));
    const std::optional<QRect> shown = InkShown(control);
    if (!alone) return {};
    const std::string name = text->toStdString();
    if (!shown) return name + ": no ink shown";
    // Rows are exact; a column may differ by the glyphs' placement within a pixel.
    if (shown->height() != alone->height() || std::abs(shown->width() - alone->width()) > 1) {
        return name + ": ink " + std::to_string(shown->width()) + "x" +
               std::to_string(shown->height()) + " shown of " + std::to_string(alone->width()) +
               "x" + std::to_string(alone->height());
    }
    return {};
}

}  // namespace test_support
