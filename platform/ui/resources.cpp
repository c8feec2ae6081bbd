// A program's resources: its string table and its bitmaps, named by number or by text.
#include <QImage>
#include <cstring>

#include "platform/ui/objects.h"

namespace platform {
namespace {

bool SameName(const char* a, const char* b) {
    for (; *a != 0 && *b != 0; ++a, ++b) {
        const char x = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 'a' + 'A') : *a;
        const char y = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 'a' + 'A') : *b;
        if (x != y) return false;
    }
    return *a == *b;
}

bool SameResource(const ResourceId& stored, const ResourceId& asked) {
    if (stored.name != nullptr && asked.name != nullptr) return SameName(stored.name, asked.name);
    return stored.name == nullptr && asked.name == nullptr && stored.number == asked.number;
}

const ResourceTable* TableOf(HINSTANCE instance) {
    const auto* module = detail::Find<detail::ModuleData>(instance);
    return module != nullptr ? module->resources : nullptr;
}

}  // namespace

HINSTANCE RegisterModule(const ResourceTable* resources) {
    auto module = std::make_unique<detail::ModuleData>();
    module->resources = resources;
    return detail::Add<HandleKind::Module>(std::move(module));
}

int LoadString(HINSTANCE instance, UINT id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    buffer[0] = 0;
    const ResourceTable* table = TableOf(instance);
    if (table == nullptr) return 0;
    for (int i = 0; i < table->stringCount; ++i) {
        const StringResource& entry = table->strings[i];
        if (entry.id != id || entry.text == nullptr) continue;
        const std::size_t length =
            std::min(std::strlen(entry.text), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, entry.text, length);
        buffer[length] = 0;
        return static_cast<int>(length);
    }
    return 0;
}

HBITMAP LoadBitmap(HINSTANCE instance, ResourceId id) {
    const ResourceTable* table = TableOf(instance);
    if (table == nullptr) return HBITMAP{};
    for (int i = 0; i < table->bitmapCount; ++i) {
        const BitmapResource& entry = table->bitmaps[i];
        if (!SameResource(entry.id, id)) continue;
        QImage image(QString::fromUtf8(entry.path));
        if (image.isNull()) return HBITMAP{};
        // Painting needs a true-colour image; a 16-colour bitmap is converted once, here.
        auto bitmap = std::make_unique<detail::BitmapData>();
        bitmap->image = image.convertToFormat(QImage::Format_RGB32);
        return detail::Add<HandleKind::Bitmap>(std::move(bitmap));
    }
    return HBITMAP{};
}

}  // namespace platform
