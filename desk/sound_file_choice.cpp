// Choosing a sound file of one's own.
#include "desk/sound_file_choice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "desk/desk_settings.h"
#include "desk/desk_words.h"

namespace desk {

std::optional<std::string> ChooseSoundFile(QWidget* parent, const std::string& current) {
    // What the sound service plays is wider than any list of endings, so every file may be
    // chosen; the common endings come first.
    const QString filter = Translated(SoundFilesFilter) +
                           QStringLiteral(" (*.ogg *.oga *.opus *.mp3 *.m4a *.flac *.wav);;*");
    const QString folder =
        current.empty() ? QString() : QFileInfo(QString::fromStdString(current)).absolutePath();
    const QString chosen =
        QFileDialog::getOpenFileName(parent, Translated(ChooseSoundTitle), folder, filter);
    if (chosen.isEmpty()) return std::nullopt;
    std::string path = chosen.toStdString();
    if (!UsableSoundFile(path)) {
        QMessageBox::warning(parent, Translated(ChooseSoundTitle), Translated(UnusableFileText));
        return std::nullopt;
    }
    return path;
}

}  // namespace desk
