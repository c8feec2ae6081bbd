// The companion's sounds through GStreamer.
#include "desk/sound_player.h"

#include <gst/gst.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>

namespace desk {
namespace {

void InitialiseOnce() {
    static const bool initialised = [] {
        gst_init(nullptr, nullptr);
        return true;
    }();
    (void)initialised;
}

// The desktop's sound service when GStreamer has its sink, else whatever GStreamer finds.
// The stream is named and given the role of an event sound, so that the desktop's mixer
// shows it as the companion's and may treat it as it treats other alerts.
GstElement* MakeSink() {
    GstElement* sink = gst_element_factory_make("pulsesink", nullptr);
    if (sink == nullptr) return gst_element_factory_make("autoaudiosink", nullptr);
    GstStructure* properties = gst_structure_new(
        "props", "media.role", G_TYPE_STRING, "event", "application.name", G_TYPE_STRING,
        "vancal-desk", "application.icon_name", G_TYPE_STRING, "vancal", nullptr);
    g_object_set(sink, "stream-properties", properties, nullptr);
    gst_structure_free(properties);
    return sink;
}

}  // namespace

struct SoundPlayer::Stream {
    GstElement* pipeline = nullptr;
    GstBus* bus = nullptr;
    std::unique_ptr<QSocketNotifier> messages;

    ~Stream() {
        messages.reset();
        if (pipeline != nullptr) {
            gst_element_set_state(pipeline, GST_STATE_NULL);
            gst_object_unref(pipeline);
        }
        if (bus != nullptr) gst_object_unref(bus);
    }
};

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::Play(const std::string& file, int volume) {
    Stop();
    if (file.empty() || ::access(file.c_str(), R_OK) != 0) return false;
    InitialiseOnce();
    gchar* uri = gst_filename_to_uri(file.c_str(), nullptr);
    if (uri == nullptr) return false;
    auto stream = std::make_unique<Stream>();
    stream->pipeline = gst_element_factory_make("playbin", nullptr);
    if (stream->pipeline == nullptr) {
        g_free(uri);
        return false;
    }
    // The setting is a loudness, on the cubic scale that mixers show; playbin takes a factor.
    const double loudness = std::clamp(volume, 0, 100) / 100.0;
    const double linear = loudness * loudness * loudness;
    g_object_set(stream->pipeline, "uri", uri, "volume", linear, "audio-sink", MakeSink(), nullptr);
    g_free(uri);
    // Only the sound: a file with pictures or words in it does not open a window for them.
    g_object_set(stream->pipeline, "flags", 0x2 /* GST_PLAY_FLAG_AUDIO */, nullptr);

    // The bus's messages come to the Qt loop through the bus's own descriptor, whatever loop
    // Qt runs, and nothing is polled.
    stream->bus = gst_element_get_bus(stream->pipeline);
    GPollFD poll{};
    gst_bus_get_pollfd(stream->bus, &poll);
    stream->messages = std::make_unique<QSocketNotifier>(poll.fd, QSocketNotifier::Read);
    connect(stream->messages.get(), &QSocketNotifier::activated, this, &SoundPlayer::TakeMessages);

    if (gst_element_set_state(stream->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return false;
    stream_ = std::move(stream);
    return true;
}

void SoundPlayer::TakeMessages() {
    // Every message is taken, so that the descriptor quietens; only the end or an error ends
    // the sound.
    while (stream_ != nullptr) {
        GstMessage* message = gst_bus_pop(stream_->bus);
        if (message == nullptr) return;
        const bool over = (GST_MESSAGE_TYPE(message) & (GST_MESSAGE_EOS | GST_MESSAGE_ERROR)) != 0;
        gst_message_unref(message);
        if (over) End();
    }
}

void SoundPlayer::Stop() {
    if (stream_ != nullptr) End();
}

void SoundPlayer::End() {
    stream_.reset();
    Q_EMIT Finished();
}

bool SoundPlayer::Playing() const {
    return stream_ != nullptr;
}

}  // namespace desk
