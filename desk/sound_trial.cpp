// The settings dialog's "try" buttons.
#include "desk/sound_trial.h"

#include "desk/desk_words.h"

namespace desk {

SoundTrial::SoundTrial(QObject* parent) : QObject(parent) {
    connect(&player_, &SoundPlayer::Finished, this, &SoundTrial::Ended);
}

void SoundTrial::Label(QPushButton* button, const QString& prayer, bool playing) {
    const QString text = Translated(playing ? StopText : TryText);
    button->setText(text);
    button->setAccessibleName(text + QStringLiteral(": ") + prayer);
}

void SoundTrial::Press(QPushButton* button, const QString& prayer, const std::string& file,
                       int volume) {
    const bool again = playing_ == button;
    Stop();
    if (again || file.empty()) return;
    if (!player_.Play(file, volume)) return;
    playing_ = button;
    playingPrayer_ = prayer;
    Label(button, prayer, true);
}

void SoundTrial::Stop() {
    if (player_.Playing()) player_.Stop();
    Ended();
}

void SoundTrial::Ended() {
    if (playing_) Label(playing_, playingPrayer_, false);
    playing_ = nullptr;
}

}  // namespace desk
