// The words and handles of the desktop's calls: 16-bit message words and numbered objects,
// each kind a type of its own. The resources need no display; the rest of the objects are
// made by platform/ui.
#pragma once

#include <cstdint>

namespace platform {

// --- Words and handles ---------------------------------------------------------------------

using UINT = std::uint16_t;    // a message number, a timer or control id
using WPARAM = std::uint16_t;  // the message's 16-bit word
using LPARAM = std::int32_t;   // the message's 32-bit word
using LRESULT = std::int32_t;  // what a procedure returns
using DWORD = std::uint32_t;

// Handles are 16-bit numbers, as the message words carry them (a device context arrives
// in WM_ERASEBKGND's wParam). Each kind is a type of its own; 0 is no object. A handle
// whose object is gone names nothing, and calls given it fail.
enum class HandleKind : std::uint8_t {
    Window,
    DeviceContext,
    Bitmap,
    Brush,
    Font,
    Module,
    Menu,
    Icon,
    Cursor
};

template <HandleKind Kind>
struct Handle {
    std::uint16_t value = 0;

    constexpr Handle() = default;
    constexpr explicit Handle(std::uint16_t number) : value(number) {}
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(Handle, Handle) = default;
};

using HWND = Handle<HandleKind::Window>;
using HDC = Handle<HandleKind::DeviceContext>;
using HBITMAP = Handle<HandleKind::Bitmap>;
using HBRUSH = Handle<HandleKind::Brush>;
using HFONT = Handle<HandleKind::Font>;
using HINSTANCE = Handle<HandleKind::Module>;
using HMENU = Handle<HandleKind::Menu>;
using HICON = Handle<HandleKind::Icon>;
using HCURSOR = Handle<HandleKind::Cursor>;

}  // namespace platform
