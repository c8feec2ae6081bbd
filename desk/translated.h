// The companion's texts for Qt, in the user's language.
#pragma once

#include <QString>
#include <string_view>

#include "texts/translation.h"

namespace desk {

inline QString Translated(std::string_view english) {
    return QString::fromStdString(vancal::Tr(english));
}

}  // namespace desk
