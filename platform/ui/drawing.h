// Drawing: device contexts, bitmaps, brushes, fonts and text output.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/resources.h"
#include "platform/ui/window.h"

namespace platform {

// Any drawing object: a bitmap, a brush or a font.
struct HGDIOBJ {
    HandleKind kind = HandleKind::Bitmap;
    std::uint16_t value = 0;

    constexpr HGDIOBJ() = default;
    template <HandleKind Kind>
    constexpr HGDIOBJ(Handle<Kind> handle) : kind(Kind), value(handle.value) {}  // NOLINT
    constexpr explicit operator bool() const { return value != 0; }
    // The object as a handle of its own kind; null when it is of another kind.
    template <HandleKind Kind>
    constexpr explicit operator Handle<Kind>() const {
        return kind == Kind ? Handle<Kind>{value} : Handle<Kind>{};
    }
};

// --- Device contexts, bitmaps, brushes -----------------------------------------------------

// A context on the window's client area. Drawing lands in the window's image and shows
// after ReleaseDC.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC context);
// A memory context: it draws into the bitmap selected into it, at first a 1 by 1 bitmap.
HDC CreateCompatibleDC(HDC context);
bool DeleteDC(HDC context);

// Selects an object into a context and returns the one it replaces, or null (and changes
// nothing) when the object cannot be selected: a null object, a bitmap into a window's
// context or into a second memory context.
HBITMAP SelectObject(HDC context, HBITMAP bitmap);
HFONT SelectObject(HDC context, HFONT font);
HBRUSH SelectObject(HDC context, HBRUSH brush);
// Deletes a bitmap, brush or font. Stock objects and objects selected into a context are
// not deleted.
bool DeleteObject(HGDIOBJ object);

// The stock objects: brushes and fonts that always exist and are never deleted. The stock
// pens and the palette have no object here, since nothing draws lines or maps colours; they
// give null, as any other number does.
enum : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,  // fills nothing
    OEM_FIXED_FONT = 10,
    ANSI_FIXED_FONT = 11,
    ANSI_VAR_FONT = 12,
    SYSTEM_FONT = 13,  // the font a new context starts with
    DEVICE_DEFAULT_FONT = 14,
    SYSTEM_FIXED_FONT = 16,
};
HGDIOBJ GetStockObject(int which);
inline HBRUSH GetStockBrush(int which) {
    return HBRUSH(GetStockObject(which));
}
inline HFONT GetStockFont(int which) {
    return HFONT(GetStockObject(which));
}

struct BITMAP {
    std::int16_t width;
    std::int16_t height;
};
// The bitmap's size; returns the bytes written, or 0.
int GetObject(HBITMAP bitmap, int size, BITMAP* info);
// An empty (black) bitmap of the given size.
HBITMAP CreateCompatibleBitmap(HDC context, int width, int height);
// Writes the bitmap's pixels to a PNG file at `path` (a path in the system's encoding).
// Not a call of the old desktop: the programs use it to show what they draw, offscreen.
// On failure errno says why (EINVAL for no bitmap or no path), and no partial file is left.
bool SaveBitmapAsPng(HBITMAP bitmap, const char* path);

inline constexpr DWORD SRCCOPY = 0x00CC0020;
// Copies a width by height block from the source context to the destination, pixel for
// pixel. Only the plain source copy is offered.
bool BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD operation);
int FillRect(HDC context, const RECT* rect, HBRUSH brush);

// Whether text output fills the box behind each text with the background colour (white).
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
int SetBkMode(HDC context, int mode);
// The colour of a pixel as 0x00BBGGRR, or 0xFFFFFFFF outside the context's surface.
DWORD GetPixel(HDC context, int x, int y);

// --- Fonts and text ------------------------------------------------------------------------

enum : int { FW_NORMAL = 400, FW_BOLD = 700 };

// A font by face name and pixel height. A negative height is the character height without
// internal leading (the em size), a positive one the cell height. The faces "System",
// "Arabic Transparent", "Helv", "MS Sans Serif" and "System Arabic" map to installed faces.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 std::uint8_t italic, std::uint8_t underline, std::uint8_t strikeOut,
                 std::uint8_t charSet, std::uint8_t outputPrecision, std::uint8_t clipPrecision,
                 std::uint8_t quality, std::uint8_t pitchAndFamily, const char* faceName);

// Not a character set of the old desktop: a font made with it reads the texts of TextOut and
// GetTextExtent as UTF-8, for names from outside the system that code page 1256 cannot hold;
// a text with a letter its face lacks is drawn whole in a wider face, its capitals as tall
// as the face's own, so that any name shows whole and even.
inline constexpr std::uint8_t Utf8CharSet = 0xFD;

// Draws `length` bytes of code page 1256 text with its top-left corner at (x, y): the left
// edge of the drawn text and the top of its cell. Arabic is shaped and ordered right to left.
bool TextOut(HDC context, int x, int y, const char* text, int length);
// Low word: the drawn width of the text in the context's font; high word: the cell height.
DWORD GetTextExtent(HDC context, const char* text, int length);

// The bitmap resource as a bitmap of its own pixels, or null.
HBITMAP LoadBitmap(HINSTANCE instance, ResourceId id);

}  // namespace platform
