// The companion's settings dialog alone, over the stored settings, as the tray's menu opens
// it: exit status 0 when it stored, 1 when it was cancelled. With --print, the stored
// settings instead, one "name=value" a line, as the companion reads them.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "desk/clock_watch.h"
#include "desk/desk_settings.h"
#include "desk/settings_dialog.h"
#include "desk/translated.h"
#include "platform/ui/ui.h"

namespace {

void Print(const desk::DeskSettings& s) {
    std::printf("reminders=%d\n", s.reminders ? 1 : 0);
    for (int p = 0; p < desk::PrayerCount; ++p) {
        const desk::PrayerSettings& each = s.prayers[static_cast<std::size_t>(p)];
        std::printf("prayer%d=%d %d %d %d %s\n", p, each.remind ? 1 : 0, each.minutesBefore,
                    static_cast<int>(each.sound), each.adjustMinutes, each.soundFile.c_str());
    }
    std::printf("adhan=%s\nfajrAdhan=%s\n", s.adhanFile.c_str(), s.fajrAdhanFile.c_str());
    std::printf("numbers=%d %d %d %d %d %d %d\n", s.volume, s.snoozeMinutes, s.silenceMinutes,
                s.fridayMinutesBefore, s.imsakMinutes, s.suhoorReminder ? 1 : 0,
                s.suhoorMinutesBefore);
    std::printf("hourClock=%d\n", s.hourClock == desk::HourClock::Twelve ? 12 : 24);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--print") == 0) {
        Print(desk::ReadDeskSettings());
        return 0;
    }
    if (!platform::StartDesktop(argc, argv, platform::DesktopNeeds::PlainWindows)) {
        std::fprintf(stderr, "settings-dialog-driver: %s\n",
                     platform::DesktopProblemText().c_str());
        return 3;
    }
    qApp->setApplicationName(QStringLiteral("vancal-desk"));
    desk::StartTexts();
    const desk::Site site = desk::ReadSite();
    const desk::DeskSettings settings = desk::ReadDeskSettings();
    const desk::ClockWatch watch;
    return desk::RunSettingsDialog(site, settings, watch) ? 0 : 1;
}
