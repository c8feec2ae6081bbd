// vancal-desk: today's Hijri date in the panel and a reminder at every prayer.
//
//   vancal-desk                     runs in the tray (a second start shows the card instead)
//   vancal-desk --autostart on|off  starts with the session from the next login, or no more
#include <QApplication>
#include <QSystemTrayIcon>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "desk/autostart.h"
#include "desk/companion.h"
#include "desk/quit_on_signal.h"
#include "desk/single_instance.h"
#include "desk/translated.h"
#include "platform/ui/ui.h"

namespace {

constexpr int NoDisplayStatus = 3;  // as the saver and the converter end without one

constexpr const char* Usage =
    "usage: vancal-desk [--autostart on|off]\n"
    "  with no option, runs in the system tray; --autostart on starts it with the session\n";

int SetAutostartFromCommandLine(const char* word) {
    const bool on = std::strcmp(word, "on") == 0;
    if (!on && std::strcmp(word, "off") != 0) {
        std::fprintf(stderr, "vancal-desk: --autostart takes on or off, not \"%s\"\n%s", word,
                     Usage);
        return 2;
    }
    std::error_code code;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", code);
    std::string error;
    if (code || !desk::SetAutostart(on, self, error)) {
        std::fprintf(stderr, "vancal-desk: %s\n", code ? code.message().c_str() : error.c_str());
        return 1;
    }
    std::printf("%s: %s\n", desk::AutostartEntryPath().c_str(),
                on ? "vancal-desk starts with the session" : "removed");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--autostart") == 0)
        return SetAutostartFromCommandLine(argv[2]);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc != 1) {
        std::fprintf(stderr, "vancal-desk: unknown arguments\n%s", Usage);
        return 2;
    }

    // Qt ends the process when no display answers; the layer asks first and says why.
    if (!platform::StartDesktop(argc, argv, platform::DesktopNeeds::PlainWindows)) {
        std::fprintf(stderr, "vancal-desk: %s\n", platform::DesktopProblemText().c_str());
        return platform::WhyDesktopDidNotStart() == platform::DesktopProblem::NoDisplay
                   ? NoDisplayStatus
                   : 1;
    }
    QApplication& application = *qApp;
    application.setApplicationName(QStringLiteral("vancal-desk"));
    application.setQuitOnLastWindowClosed(false);
    desk::StartTexts();
    desk::Companion* companion = nullptr;
    switch (desk::ClaimInstance([&companion] {
        if (companion != nullptr) companion->ShowCard();
    })) {
        case desk::Instance::First:
            break;
        case desk::Instance::Another:
            return 0;
        case desk::Instance::NotACompanion:
            return 1;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        std::fprintf(stderr, "vancal-desk: no system tray yet: the icon shows when one starts\n");
    desk::QuitOnSessionSignals();
    desk::Companion running;
    companion = &running;
    return QApplication::exec();
}
