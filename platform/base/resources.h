// A program's resources and the instance that names them: its string table, and the tables
// of bitmaps, dialogs, menus, icons and data that platform/ui loads. Strings load without a
// display.
#pragma once

#include "platform/base/handles.h"

namespace platform {

// A resource named by text (compared without regard to case) or by number.
struct ResourceId {
    const char* name;
    int number;
    constexpr ResourceId(const char* text) : name(text), number(-1) {}  // NOLINT: implicit
    constexpr ResourceId(int id) : name(nullptr), number(id) {}         // NOLINT: implicit
};

// One string table entry, its text in code page 1256.
struct StringResource {
    int id;
    const char* text;
};

// A binary resource by name or number, its bytes embedded in the program by Qt's resource
// compiler under `path` (":/saver/card.bmp"): a BMP bitmap, an icon, or raw data such as a
// wave.
struct BitmapResource {
    ResourceId id;
    const char* path;
};
using IconResource = BitmapResource;
using DataResource = BitmapResource;

// Defined by platform/ui, which loads them.
struct DialogResource;
struct MenuResource;

// What a program carries. The tables are the program's constant data and live for the run.
struct ResourceTable {
    const StringResource* strings;
    int stringCount;
    const BitmapResource* bitmaps;
    int bitmapCount;
    const DialogResource* dialogs = nullptr;
    int dialogCount = 0;
    const MenuResource* menus = nullptr;
    int menuCount = 0;
    const IconResource* icons = nullptr;
    int iconCount = 0;
    const DataResource* data = nullptr;
    int dataCount = 0;
};

// The program's instance, which names its resources; null once 65535 are registered.
HINSTANCE RegisterModule(const ResourceTable* resources);
// The resources an instance names, or null for no instance.
const ResourceTable* ResourcesOf(HINSTANCE instance);
// Forgets every instance, as a new run would start; for the desktop's reset between tests.
void ForgetModules();

// Copies string `id` into the buffer, cut to size - 1 bytes and always terminated. Returns
// the bytes copied; 0 (and an empty buffer) when there is no such string.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int size);

}  // namespace platform
