// The saver window's procedure: the time read on every message and today's facts when it has
// moved on a minute, the card's timer, a black background, and what it releases when it goes.
#include "saver/saver.h"

#include "engine/date_reading.h"
#include "platform/scrnsave/scrnsave.h"
#include "prayer/prayer_times.h"
#include "saver/place_prayers.h"
#include "saver/state.h"

namespace vancal {

using namespace platform;

void ReadToday() {
    const std::tm local = saver.readLocalTime();
    saver.window.today = DateOfClockFields(local);
    // The clock counts the weekdays from Sunday, as the saver's names do.
    saver.window.weekdayName = SaverNameSet.WeekdayNames[(local.tm_wday % 7 + 7) % 7];
    saver.window.hour = local.tm_hour;
    saver.window.minute = local.tm_min;
}

void RebuildClock() {
    FormatClock(saver.window.intl, saver.window.hour, saver.window.minute, saver.window.clock);
}

void LoadCard() {
    if (saver.window.card) DeleteObject(saver.window.card);
    saver.window.card = LoadBitmap(screenSaver.instance, "BounceDIB");
}

// What the saver works out before it looks at any message: today, and when the minute, the day
// or the settings they follow have changed since, its Hijri month and the prayer times of the
// active city with their text.
void RefreshToday() {
    ReadToday();
    const SaverState::FactsKey now{saver.window.today, saver.window.hour * 60 + saver.window.minute,
                                   saver.store.siteChoice, saver.store.hijriAdjust};
    if (now == saver.window.factsFor) return;
    saver.window.factsFor = now;
    // The month as shown, after the moon-sighting adjustment, since the fast begins where it
    // is seen to begin. A day outside the Hijri table has no month; its prayer times are
    // those of a month that is not Ramadan.
    const HijriDateResult hijri =
        AdjustedHijriDate(ToDayNumber(saver.window.today), saver.store.hijriAdjust);
    saver.window.hijriMonth = hijri.found ? hijri.date.month : std::int16_t{0};
    // The site's day gives a city's dial as the card's line reads it, with the added minutes.
    const SiteDay day = PrayerDay(saver.store.site, saver.window.today);
    if (PlaceIsActive()) {
        FormatPlacePrayerTimes(day, saver.window.prayerText);
    } else {
        FormatPrayerTimes(day.dial, saver.window.prayerText);
    }
}

void ReadSaverSettings() {
    LoadSaverStrings(screenSaver.instance);
    saver.window.intl = ReadIntlSettings();
    ReadSettings(screenSaver.saverSection);
    SelectActiveCity();
}

namespace {

void OnCreate(HWND window) {
    ReadSaverSettings();
    const SaverSettings& settings = saver.store.settings;
    saver.window.xPosition = settings.xPosition;
    saver.window.yPosition = settings.yPosition;
    LoadCard();
    // A Speed of 0 runs the timer at the layer's shortest period.
    saver.window.timerStarted = SetTimer(window, AnimationTimer, settings.Speed, nullptr);
    // The card shows at once, not a period later: a slow Speed would leave the screen black.
    if (saver.window.timerStarted != 0) PostMessage(window, WM_TIMER, AnimationTimer, 0);
}

void OnTimer(HWND window) {
    // A paint still due, the first one when the window shows, would black out this tick's card.
    UpdateWindow(window);
    if (saver.store.settings.PauseAtBottom != 0 && saver.window.pauseFlag != 0) {
        if (++saver.window.pauseCount >= 10) {
            saver.window.pauseCount = 0;
            saver.window.pauseFlag = 0;
        }
        return;
    }
    AnimateCard(window);
}

LRESULT OnEraseBackground(HWND window, WPARAM wParam) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(DeviceContextOf(wParam), &client, GetStockBrush(BLACK_BRUSH));
    return 0;
}

void OnDestroy(HWND window) {
    if (saver.window.card) {
        DeleteObject(saver.window.card);
        saver.window.card = HBITMAP{};
    }
    if (saver.window.timerStarted != 0) KillTimer(window, AnimationTimer);
    sndPlaySound(nullptr, 0);
}

}  // namespace

LRESULT SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RefreshToday();
    switch (message) {
        case WM_CREATE:
            OnCreate(window);
            break;
        case WM_TIMER:
            OnTimer(window);  // whatever the timer's id
            break;
        case WM_ERASEBKGND:
            return OnEraseBackground(window, wParam);
        case WM_DESTROY:
            OnDestroy(window);
            break;
        default:
            break;
    }
    return DefScreenSaverProc(window, message, wParam, lParam);
}

}  // namespace vancal
