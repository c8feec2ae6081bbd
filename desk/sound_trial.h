// The settings dialog's "try" buttons: one sound at a time, and the button that started it
// reads "stop" until it ends.
#pragma once

#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <string>

#include "desk/sound_player.h"

namespace desk {

class SoundTrial : public QObject {
  public:
    explicit SoundTrial(QObject* parent = nullptr);

    // A press of `button`, the one of the time `prayer`: stops its sound when it plays, else
    // plays `file` at `volume` in the place of any other; an empty file plays nothing.
    void Press(QPushButton* button, const QString& prayer, const std::string& file, int volume);
    // The button's text and the name a screen reader gives it, "try" or "stop" and its time.
    static void Label(QPushButton* button, const QString& prayer, bool playing);
    void Stop();

  private:
    void Ended();

    SoundPlayer player_;
    QPointer<QPushButton> playing_;  // the button whose sound plays
    QString playingPrayer_;
};

}  // namespace desk
