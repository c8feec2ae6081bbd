// The seat's keyboard, read through its xkbcommon keymap, and its pointer, on the saver's
// surfaces: each press, move and turn becomes the Qt event the window's or dialog's widget
// would get from Qt's own platform, so that one path turns input into messages.
#include "platform/ui/wayland_input.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <linux/input-event-codes.h>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <iterator>
#include <map>

#include "platform/ui/objects.h"
#include "platform/ui/wayland_display.h"

namespace platform::detail {
namespace {

// The keys whose Qt code is not their character's; the others carry their text, and their
// character's upper-case code, as Qt gives them.
struct NamedKey {
    xkb_keysym_t symbol;
    Qt::Key key;
};
// clang-format off
constexpr NamedKey NamedKeys[] = {
    {XKB_KEY_Return,    Qt::Key_Return},
    {XKB_KEY_KP_Enter,  Qt::Key_Enter},
    {XKB_KEY_BackSpace, Qt::Key_Backspace},
    {XKB_KEY_Tab,       Qt::Key_Tab},
    {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
    {XKB_KEY_Escape,    Qt::Key_Escape},
    {XKB_KEY_Delete,    Qt::Key_Delete},
    {XKB_KEY_Home,      Qt::Key_Home},
    {XKB_KEY_End,       Qt::Key_End},
    {XKB_KEY_Left,      Qt::Key_Left},
    {XKB_KEY_Right,     Qt::Key_Right},
    {XKB_KEY_Up,        Qt::Key_Up},
    {XKB_KEY_Down,      Qt::Key_Down},
    {XKB_KEY_space,     Qt::Key_Space},
    {XKB_KEY_Shift_L,   Qt::Key_Shift},
    {XKB_KEY_Shift_R,   Qt::Key_Shift},
    {XKB_KEY_Control_L, Qt::Key_Control},
    {XKB_KEY_Control_R, Qt::Key_Control},
    {XKB_KEY_Alt_L,     Qt::Key_Alt},
    {XKB_KEY_Alt_R,     Qt::Key_Alt},
};
// clang-format on
constexpr int FunctionKeyCount = 12;  // F1 to F12, which Qt numbers in a row

Qt::Key KeyOf(xkb_keysym_t symbol, const QString& text) {
    for (const NamedKey& named : NamedKeys)
        if (named.symbol == symbol) return named.key;
    if (symbol >= XKB_KEY_F1 && symbol < XKB_KEY_F1 + FunctionKeyCount)
        return static_cast<Qt::Key>(Qt::Key_F1 + static_cast<int>(symbol - XKB_KEY_F1));
    // From the symbol, not the text, which Ctrl turns into a control character.
    const std::uint32_t character = xkb_keysym_to_utf32(symbol);
    if (character > 0x20 && character < 0x7F)
        return static_cast<Qt::Key>(QChar(static_cast<char16_t>(character)).toUpper().unicode());
    return text.isEmpty() ? Qt::Key_unknown : static_cast<Qt::Key>(text.at(0).toUpper().unicode());
}

struct Seat {
    WaylandDisplay* compositor = nullptr;
    HWND window;
    std::map<wl_surface*, QPointer<QWidget>> routes;  // where input on a surface goes
    std::function<void()> pointerFound;
    bool pointerKnown = false;
    wl_keyboard* keyboard = nullptr;
    wl_pointer* pointer = nullptr;
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    wl_surface* pointerOn = nullptr;
    QPointF pointerAt;
    Qt::MouseButtons buttons;
};
Seat seat;

Qt::KeyboardModifiers Modifiers() {
    Qt::KeyboardModifiers modifiers;
    if (seat.state == nullptr) return modifiers;
    const auto active = [](const char* name) {
        return xkb_state_mod_name_is_active(seat.state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    if (active(XKB_MOD_NAME_SHIFT)) modifiers |= Qt::ShiftModifier;
    if (active(XKB_MOD_NAME_CTRL)) modifiers |= Qt::ControlModifier;
    if (active(XKB_MOD_NAME_ALT)) modifiers |= Qt::AltModifier;
    return modifiers;
}

// The widget keys go to: the focused control of the modal dialog shown above the saver,
// else the saver window's own widget.
QWidget* KeyTarget() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        QWidget* focused = modal->focusWidget();
        return focused != nullptr ? focused : modal;
    }
    const WindowData* data = Find(seat.window);
    return data != nullptr ? data->widget.data() : nullptr;
}

QWidget* PointerTarget() {
    const auto route = seat.routes.find(seat.pointerOn);
    return route != seat.routes.end() ? route->second.data() : nullptr;
}

// --- the keyboard ---------------------------------------------------------------------------

void OnKeymap(void*, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        close(fd);
        return;
    }
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (text == MAP_FAILED) return;
    xkb_keymap* keymap =
        xkb_keymap_new_from_string(seat.context, static_cast<const char*>(text),
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (keymap == nullptr) return;
    if (seat.state != nullptr) xkb_state_unref(seat.state);
    if (seat.keymap != nullptr) xkb_keymap_unref(seat.keymap);
    seat.keymap = keymap;
    seat.state = xkb_state_new(keymap);
}

void OnKeyboardEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void OnKeyboardLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}

void OnKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
           std::uint32_t pressed) {
    if (seat.state == nullptr) return;
    // The keymap counts keys from the evdev codes, 8 places on.
    const xkb_keycode_t code = key + 8;
    const xkb_keysym_t symbol = xkb_state_key_get_one_sym(seat.state, code);
    char utf8[16]{};
    xkb_state_key_get_utf8(seat.state, code, utf8, sizeof utf8);
    const QString text = QString::fromUtf8(utf8);
    QWidget* target = KeyTarget();
    if (target == nullptr) return;
    const bool down = pressed == WL_KEYBOARD_KEY_STATE_PRESSED;
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, KeyOf(symbol, text), Modifiers(),
                    text);
    QApplication::sendEvent(target, &event);
}

void OnModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                 std::uint32_t locked, std::uint32_t group) {
    if (seat.state != nullptr)
        xkb_state_update_mask(seat.state, depressed, latched, locked, 0, 0, group);
}

// A held key does not repeat: nothing the saver asks for needs it.
void OnRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

constexpr wl_keyboard_listener KeyboardListener{OnKeymap, OnKeyboardEnter, OnKeyboardLeave,
                                                OnKey,    OnModifiers,     OnRepeatInfo};

// --- the pointer ----------------------------------------------------------------------------

void SendMouse(QEvent::Type type, Qt::MouseButton button) {
    QWidget* target = PointerTarget();
    if (target == nullptr) return;
    QWidget* under = target->childAt(seat.pointerAt.toPoint());
    QWidget* receiver = type == QEvent::MouseMove || under == nullptr ? target : under;
    const QPointF local = receiver->mapFrom(target, seat.pointerAt);
    QMouseEvent event(type, local, seat.pointerAt, button, seat.buttons, Modifiers());
    QApplication::sendEvent(receiver, &event);
}

void OnPointerEnter(void*, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                    wl_fixed_t x, wl_fixed_t y) {
    // No pointer shows over the saver, as on X.
    wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
    seat.pointerOn = surface;
    seat.pointerAt = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
    QCursor::setPos(seat.pointerAt.toPoint());
    if (!seat.pointerKnown) {
        // Where the pointer is when it is first seen is where it started, not a move.
        seat.pointerKnown = true;
        if (seat.pointerFound) seat.pointerFound();
        return;
    }
    SendMouse(QEvent::MouseMove, Qt::NoButton);
}

void OnPointerLeave(void*, wl_pointer*, std::uint32_t, wl_surface*) {
    seat.pointerOn = nullptr;
}

void OnMotion(void*, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    seat.pointerAt = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
    // GetCursorPos answers from Qt's cursor, which the offscreen platform keeps.
    QCursor::setPos(seat.pointerAt.toPoint());
    SendMouse(QEvent::MouseMove, Qt::NoButton);
}

Qt::MouseButton ButtonOf(std::uint32_t button) {
    switch (button) {
        case BTN_RIGHT:
            return Qt::RightButton;
        case BTN_MIDDLE:
            return Qt::MiddleButton;
        default:
            return Qt::LeftButton;
    }
}

void OnButton(void*, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
              std::uint32_t state) {
    const Qt::MouseButton which = ButtonOf(button);
    const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
    seat.buttons.setFlag(which, down);
    SendMouse(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, which);
}

void OnAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value) {
    QWidget* target = PointerTarget();
    if (target == nullptr) return;
    // A wheel notch is 10 units of the compositor's and 120 of Qt's; up is negative here.
    const int turn = -static_cast<int>(wl_fixed_to_double(value) * 12);
    const QPoint delta =
        axis == WL_POINTER_AXIS_VERTICAL_SCROLL ? QPoint(0, turn) : QPoint(turn, 0);
    QWheelEvent event(seat.pointerAt, seat.pointerAt, QPoint(), delta, seat.buttons, Modifiers(),
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void OnFrame(void*, wl_pointer*) {}
void OnAxisSource(void*, wl_pointer*, std::uint32_t) {}
void OnAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void OnAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
// Sent only to seats of version 8, above the one bound.
void OnAxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

constexpr wl_pointer_listener PointerListener{
    OnPointerEnter, OnPointerLeave, OnMotion,   OnButton,       OnAxis,
    OnFrame,        OnAxisSource,   OnAxisStop, OnAxisDiscrete, OnAxisValue120};

// --- the seat -------------------------------------------------------------------------------

// Devices come and go with the seat's capabilities: a virtual keyboard is one.
void FollowCapabilities() {
    wl_seat* wlSeat = seat.compositor->seat;
    const std::uint32_t capabilities = seat.compositor->seatCapabilities;
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (keyboard && seat.keyboard == nullptr) {
        seat.keyboard = wl_seat_get_keyboard(wlSeat);
        wl_keyboard_add_listener(seat.keyboard, &KeyboardListener, nullptr);
    } else if (!keyboard && seat.keyboard != nullptr) {
        wl_keyboard_release(seat.keyboard);
        seat.keyboard = nullptr;
    }
    if (pointer && seat.pointer == nullptr) {
        seat.pointer = wl_seat_get_pointer(wlSeat);
        wl_pointer_add_listener(seat.pointer, &PointerListener, nullptr);
    } else if (!pointer && seat.pointer != nullptr) {
        wl_pointer_release(seat.pointer);
        seat.pointer = nullptr;
    }
}

}  // namespace

void TakeSeatInput(WaylandDisplay& compositor, HWND window,
                   const std::vector<wl_surface*>& surfaces, std::function<void()> pointerFound) {
    seat.window = window;
    seat.routes.clear();
    seat.pointerFound = std::move(pointerFound);
    if (!window || compositor.seat == nullptr) return;
    const WindowData* data = Find(window);
    for (wl_surface* surface : surfaces)
        seat.routes[surface] = data != nullptr ? data->widget.data() : nullptr;
    if (seat.compositor != nullptr) return;  // the seat's listener is already there
    seat.compositor = &compositor;
    seat.context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    compositor.seatChanged = FollowCapabilities;
    FollowCapabilities();
    SendRequests(compositor);
}

void RouteSurfaceInput(wl_surface* surface, QWidget* widget) {
    if (widget != nullptr) {
        seat.routes[surface] = widget;
    } else {
        seat.routes.erase(surface);
        if (seat.pointerOn == surface) seat.pointerOn = nullptr;
    }
}

}  // namespace platform::detail
