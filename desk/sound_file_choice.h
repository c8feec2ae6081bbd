// Choosing a sound file of one's own, with the desktop's file dialog.
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace desk {

// Asks for a sound file, starting in the folder of `current`; the path as UTF-8, or nothing
// when the user cancels or picks a file that UsableSoundFile refuses (then after a word).
std::optional<std::string> ChooseSoundFile(QWidget* parent, const std::string& current);

}  // namespace desk
