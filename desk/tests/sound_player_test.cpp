// The companion's sound player, over a sound server of the test's own: PulseAudio with a
// null sink, in a runtime folder of its own, so that the stream can be seen on the server.
#include "desk/sound_player.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "desk/prayer_sound.h"
#include "test_support/config_directory.h"

namespace desk {
namespace {

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// Waits, running the event loop, until `done` holds or 10 s have passed.
template <typename Condition>
bool WaitFor(Condition done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class SoundPlayerTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "sound_player_test";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
    }

    // Starts PulseAudio with a null sink; false where it cannot run here.
    bool StartServer() {
        if (Output("command -v pulseaudio").empty()) return false;
        const std::string runtime = folder_.Path().string();
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::setenv("HOME", runtime.c_str(), 1);
        ::setenv("PULSE_RUNTIME_PATH", (runtime + "/pulse").c_str(), 1);
        server_ = ::fork();
        if (server_ == 0) {
            ::execlp("pulseaudio", "pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1",
                     "--use-pid-file=no", "--load=module-null-sink sink_name=test",
                     "--load=module-native-protocol-unix", "--log-target=stderr", "--log-level=0",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return WaitFor(
            [] { return Output("pactl info 2>/dev/null").find("test") != std::string::npos; });
    }

    void TearDown() override {
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
    }

    static std::string Streams() { return Output("pactl list sink-inputs 2>/dev/null"); }

    test_support::ConfigDirectory folder_;
    pid_t server_ = -1;
};

TEST_F(SoundPlayerTest, RefusesWhatCannotBeOpenedAndEndsWhatDoesNotDecode) {
    SoundPlayer player;
    QSignalSpy finished(&player, &SoundPlayer::Finished);
    for (const std::string& file : {std::string{}, (folder_.Path() / "missing.ogg").string(),
                                    std::string("/proc/self/fd/999")}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(player.Play(file, 80));
        EXPECT_FALSE(player.Playing());
    }
    EXPECT_EQ(finished.count(), 0);

    const std::filesystem::path words = folder_.Path() / "words.ogg";
    std::ofstream(words) << "not a sound at all\n";
    if (player.Play(words.string(), 80)) {
        EXPECT_TRUE(WaitFor([&] { return finished.count() == 1; }));
        EXPECT_FALSE(player.Playing());
    }
}

TEST_F(SoundPlayerTest, PlaysOnTheSoundServerUntilItEndsOrIsStopped) {
    if (!std::filesystem::exists(ChimeSoundFile)) GTEST_SKIP() << "no chime: " << ChimeSoundFile;
    if (!StartServer()) GTEST_SKIP() << "no PulseAudio server could be started here";
    SoundPlayer player;
    QSignalSpy finished(&player, &SoundPlayer::Finished);

    ASSERT_TRUE(player.Play(ChimeSoundFile, 60));
    EXPECT_TRUE(player.Playing());
    // The stream shows on the server under the companion's name, and plays to its end.
    EXPECT_TRUE(WaitFor([] { return Streams().find("vancal-desk") != std::string::npos; }))
        << Streams();
    EXPECT_TRUE(WaitFor([&] { return finished.count() == 1; }));
    EXPECT_FALSE(player.Playing());
    EXPECT_TRUE(WaitFor([] { return Streams().find("vancal-desk") == std::string::npos; }));

    // Stopped, it leaves the server at once; a second Play stands in for the first.
    ASSERT_TRUE(player.Play(ChimeSoundFile, 60));
    ASSERT_TRUE(player.Play(ChimeSoundFile, 60));
    EXPECT_EQ(finished.count(), 2);
    EXPECT_TRUE(WaitFor([] { return Streams().find("vancal-desk") != std::string::npos; }));
    player.Stop();
    EXPECT_EQ(finished.count(), 3);
    EXPECT_FALSE(player.Playing());
    EXPECT_TRUE(WaitFor([] { return Streams().find("vancal-desk") == std::string::npos; }));
}

TEST(PrayerSound, TheAdhanIsTheChosenFileAndTheChimeStandsInForOneMissing) {
    const test_support::ConfigDirectory folder;
    const std::string adhan = (folder.Path() / "adhan.ogg").string();
    const std::string fajr = (folder.Path() / "fajr.ogg").string();
    const std::string own = (folder.Path() / "own.ogg").string();
    for (const std::string& file : {adhan, fajr, own})
        std::ofstream(file) << "x";
    const std::string gone = (folder.Path() / "gone.ogg").string();
    const struct {
        const char* name;
        int prayer;
        SoundChoice sound;
        std::string soundFile, adhanFile, fajrAdhanFile, expected;
    } rows[] = {
        {"none", 2, SoundChoice::None, own, adhan, fajr, ""},
        {"chime", 3, SoundChoice::Chime, own, adhan, fajr, ChimeSoundFile},
        {"adhan", 2, SoundChoice::Adhan, "", adhan, fajr, adhan},
        {"Fajr's own adhan", 0, SoundChoice::Adhan, "", adhan, fajr, fajr},
        {"Fajr without its own", 0, SoundChoice::Adhan, "", adhan, "", adhan},
        {"Fajr's own gone", 0, SoundChoice::Adhan, "", adhan, gone, adhan},
        {"no adhan chosen", 4, SoundChoice::Adhan, "", "", fajr, ChimeSoundFile},
        {"own file", 5, SoundChoice::File, own, adhan, fajr, own},
        {"own file gone", 5, SoundChoice::File, gone, adhan, fajr, ChimeSoundFile},
        {"no such prayer", 6, SoundChoice::Chime, "", "", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DeskSettings settings;
        settings.adhanFile = row.adhanFile;
        settings.fajrAdhanFile = row.fajrAdhanFile;
        if (row.prayer < PrayerCount) {
            settings.prayers[static_cast<std::size_t>(row.prayer)].sound = row.sound;
            settings.prayers[static_cast<std::size_t>(row.prayer)].soundFile = row.soundFile;
        }
        EXPECT_EQ(SoundFileOf(settings, row.prayer), row.expected);
    }
}

}  // namespace
}  // namespace desk
