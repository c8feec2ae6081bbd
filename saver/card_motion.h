// The sliding card: one pixel a tick across the screen, turning at its edges.
#pragma once

#include <cstdint>

#include "engine/calendar.h"
#include "platform/ui/ui.h"
#include "prayer/time_texts.h"

namespace vancal {

// Where the card is and where it goes. Only the tick changes it, and nothing sets it back.
struct CardMotion {
    std::int16_t x = 5;            // the card's left edge, in client pixels
    std::int16_t y = 70;           // its top edge; it never changes
    std::uint16_t direction = 1;   // 1 moving right, 0 moving left
    std::uint16_t firstFrame = 1;  // until a tick has drawn the face into the card
    ClockText previousClock{};     // the clock as it stood before this tick rebuilt it
    int clockMinute = -1;          // the minute of the day the clock was last built for
    GregorianDate faceDay{};       // the day whose face the card carries
};

// One tick: move the card, draw it (the whole face on the first tick and on the first of a
// new day, the clock when it has changed on other ones), and black out the strip it has left.
void AnimateCard(platform::HWND window);

}  // namespace vancal
