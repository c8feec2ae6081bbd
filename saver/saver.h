// The saver window: its procedure, the state it keeps for the run, and today as it reads it.
#pragma once

#include <cstdint>
#include <ctime>

#include "engine/calendar.h"
#include "platform/ui/ui.h"
#include "prayer/time_texts.h"

namespace vancal {

// The identifier of the animation timer.
inline constexpr platform::UINT AnimationTimer = 200;

// Everything the saver window keeps between messages.
struct SaverState {
    platform::HBITMAP card;  // the card bitmap "BounceDIB"; 0 when it could not be loaded
    std::uint16_t timerStarted = 0;
    GregorianDate today{};
    Name20 weekdayName{};         // today's weekday, from the saver's names
    std::uint16_t pauseFlag = 0;  // nothing raises it, so the card never pauses
    std::uint16_t pauseCount = 0;
    std::int16_t xPosition = 0;  // read from the settings and carried; the card starts at a
    std::int16_t yPosition = 0;  // fixed place
    IntlSettings intl{};
    int hour = 0, minute = 0;     // the local time ReadToday read
    std::int16_t hijriMonth = 0;  // today's, or 0 outside the Hijri table
    PrayerTimesText prayerText{};
    // What the month and the prayer times were last worked out for: the day, its minute, the
    // choice of the site and the moon-sighting adjustment.
    struct FactsKey {
        GregorianDate day{};
        int minute = -1;
        std::uint32_t siteChoice = 0;
        std::int16_t hijriAdjust = 0;
        friend bool operator==(const FactsKey&, const FactsKey&) = default;
    } factsFor{};
    ClockText clock{};  // the clock as it stands; the card's tick rebuilds it
};

// Where the saver reads the local time: the machine's clock, or a fixed time that a
// snapshot of the card or a test sets.
using LocalTimeReader = std::tm (*)();
std::tm MachineLocalTime();

// Sets today's date, weekday name and time from the local clock.
void ReadToday();
// Rebuilds the clock text from the time ReadToday read last.
void RebuildClock();
// Loads the card bitmap afresh from its artwork, with no face on it; 0 when it cannot be.
void LoadCard();
// Loads the saver's strings and reads its settings, the clock's settings and the active city.
void ReadSaverSettings();
// Today from the local clock, its Hijri month, and the active city's prayer times and text.
void RefreshToday();

// The saver window's procedure.
platform::LRESULT SCREENSAVERPROC(platform::HWND window, platform::UINT message,
                                  platform::WPARAM wParam, platform::LPARAM lParam);

}  // namespace vancal
