// The companion's texts for Qt, in the user's language.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QString>
#include <Qt>
#include <string_view>

#include "texts/translation.h"

namespace desk {

inline QString Translated(std::string_view english) {
    return QString::fromStdString(vancal::Tr(english));
}

// The direction the companion's windows and menus are laid out in: that of the texts.
inline Qt::LayoutDirection TextsDirection() {
    return vancal::TextsRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

// Reads the user's language and lays the application out as its texts read. Call it after
// Qt's application, which sets the locale the language is read from.
inline void StartTexts() {
    vancal::StartTranslation();
    QApplication::setLayoutDirection(TextsDirection());
    // A desktop that draws the tray's menu itself takes its direction from the program's
    // locale, not from the menu: in Arabic, the locale is Arabic.
    if (vancal::TextsRightToLeft())
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
}

}  // namespace desk
