// The companion's sounds, the chime and the adhan, played through the desktop's sound
// service (PulseAudio, or PipeWire's Pulse server) by GStreamer, one at a time.
#pragma once

#include <QObject>
#include <memory>
#include <string>

namespace desk {

class SoundPlayer : public QObject {
    Q_OBJECT

  public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Plays `file` (a UTF-8 path) at `volume`, 0 to 100, in the place of what plays; false,
    // and nothing plays, when the file cannot be opened. A file that opens but does not
    // decode ends as a finished sound.
    bool Play(const std::string& file, int volume);
    void Stop();
    bool Playing() const;

  Q_SIGNALS:
    // The sound came to its end, failed while playing, or was stopped.
    void Finished();

  private:
    void TakeMessages();
    void End();

    struct Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace desk
