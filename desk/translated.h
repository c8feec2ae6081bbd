// The companion's texts for Qt, in the user's language.
#pragma once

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

}  // namespace desk
