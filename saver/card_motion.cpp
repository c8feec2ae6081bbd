// One tick of the sliding card.
#include "saver/card_motion.h"

#include <cstring>

#include "saver/state.h"

namespace vancal {

using namespace platform;

namespace {

// Moves the card one pixel, or turns it at the client area's edge without moving it.
void Move(const RECT& client, int width) {
    CardMotion& card = saver.motion;
    if (card.direction == 1) {
        if (card.x + width + 2 > client.right) {
            card.direction = 0;
        } else {
            ++card.x;
        }
    } else if (client.left >= card.x) {
        card.direction = 1;
    } else {
        --card.x;
    }
}

void Draw(HDC screen, HDC memory, int width, int height) {
    CardMotion& card = saver.motion;
    BitBlt(screen, card.x, card.y, width, height, memory, 0, 0, SRCCOPY);
    if (card.firstFrame != 0) {
        DrawFace(screen, card.x, card.y, width);
        // From now on the card bitmap carries the face.
        BitBlt(memory, 0, 0, width, height, screen, card.x, card.y, SRCCOPY);
        card.firstFrame = 0;
        card.faceDay = saver.window.today;
        card.clockMinute = saver.window.hour * 60 + saver.window.minute;
        return;
    }
    // The clock shows hours and minutes: within a minute it stays as it is.
    const int minute = saver.window.hour * 60 + saver.window.minute;
    if (minute == card.clockMinute) return;
    card.clockMinute = minute;
    card.previousClock = saver.window.clock;
    RebuildClock();
    if (std::strcmp(card.previousClock.text, saver.window.clock.text) != 0) {
        RedrawClock(memory, width);  // shows with the next tick's copy
    }
}

}  // namespace

void AnimateCard(HWND window) {
    // A new day, at midnight or after the clock was set or the machine woke: the old day's
    // face goes with the artwork it was drawn on, and this frame draws the face afresh.
    if (saver.motion.firstFrame == 0 && saver.window.today != saver.motion.faceDay) {
        LoadCard();
        saver.motion.firstFrame = 1;
    }
    RECT client;
    GetClientRect(window, &client);
    BITMAP size{};
    GetObject(saver.window.card, sizeof size, &size);
    const int width = size.width, height = size.height;  // 0 by 0 with no card
    const int oldX = saver.motion.x, oldY = saver.motion.y;

    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP previous = SelectObject(memory, saver.window.card);
    Move(client, width);
    if (previous) {
        Draw(screen, memory, width, height);
        SelectObject(memory, previous);
        // The strip the card has left; empty on a tick that turned it.
        const RECT left =
            saver.motion.direction == 1
                ? RECT{static_cast<std::int16_t>(oldX), static_cast<std::int16_t>(oldY),
                       saver.motion.x, static_cast<std::int16_t>(oldY + height)}
                : RECT{static_cast<std::int16_t>(saver.motion.x + width),
                       static_cast<std::int16_t>(oldY), static_cast<std::int16_t>(oldX + width),
                       static_cast<std::int16_t>(oldY + height)};
        FillRect(screen, &left, GetStockBrush(BLACK_BRUSH));
    }
    DeleteDC(memory);
    ReleaseDC(window, screen);
}

}  // namespace vancal
