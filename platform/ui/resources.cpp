// A program's bitmaps, icons, pointer and data, named by number or by text; its strings
// load in platform/base.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QStyle>
#include <cstring>

#include "platform/ui/objects.h"

namespace platform {
namespace detail {

std::string FoldedName(const char* name) {
    std::string folded = name != nullptr ? name : "";
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

bool SameResource(const ResourceId& stored, const ResourceId& asked) {
    if (stored.name != nullptr && asked.name != nullptr) {
        return FoldedName(stored.name) == FoldedName(asked.name);
    }
    return stored.name == nullptr && asked.name == nullptr && stored.number == asked.number;
}

void MakeStockCursors(DesktopState& state) {
    auto data = std::make_unique<CursorData>();
    data->cursor = QCursor(Qt::ArrowCursor);
    state.arrow = Add<HandleKind::Cursor>(std::move(data));
}

}  // namespace detail

namespace {

// The path of a resource of the given list, or null.
const char* PathOf(const BitmapResource* entries, int count, const ResourceId& id) {
    for (int i = 0; i < count; ++i) {
        if (detail::SameResource(entries[i].id, id)) return entries[i].path;
    }
    return nullptr;
}

}  // namespace

HBITMAP LoadBitmap(HINSTANCE instance, ResourceId id) {
    const ResourceTable* table = ResourcesOf(instance);
    const char* path = table != nullptr ? PathOf(table->bitmaps, table->bitmapCount, id) : nullptr;
    if (path == nullptr) return HBITMAP{};
    QImage image(QString::fromUtf8(path));
    if (image.isNull()) return HBITMAP{};
    // Painting needs a true-colour image; a 16-colour bitmap is converted once, here.
    auto bitmap = std::make_unique<detail::BitmapData>();
    bitmap->image = image.convertToFormat(QImage::Format_RGB32);
    return detail::Add<HandleKind::Bitmap>(std::move(bitmap));
}

HICON LoadIcon(HINSTANCE instance, ResourceId id) {
    QIcon icon;
    if (!instance) {
        const QStyle::StandardPixmap which = id.number == IDI_HAND ? QStyle::SP_MessageBoxCritical
                                             : id.number == IDI_EXCLAMATION
                                                 ? QStyle::SP_MessageBoxWarning
                                                 : QStyle::SP_CustomBase;
        if (which == QStyle::SP_CustomBase || QApplication::style() == nullptr) return HICON{};
        icon = QApplication::style()->standardIcon(which);
    } else {
        const ResourceTable* table = ResourcesOf(instance);
        const char* path = table != nullptr ? PathOf(table->icons, table->iconCount, id) : nullptr;
        if (path == nullptr) return HICON{};
        icon = QIcon(QString::fromUtf8(path));
    }
    if (icon.isNull() || icon.pixmap(32).isNull()) return HICON{};
    auto data = std::make_unique<detail::IconData>();
    data->icon = icon;
    return detail::Add<HandleKind::Icon>(std::move(data));
}

HCURSOR LoadCursor(HINSTANCE instance, ResourceId id) {
    if (instance || id.number != IDC_ARROW) return HCURSOR{};
    return detail::Desktop().arrow;
}

ResourceBytes LoadResourceData(HINSTANCE instance, ResourceId id) {
    const ResourceTable* table = ResourcesOf(instance);
    const char* path = table != nullptr ? PathOf(table->data, table->dataCount, id) : nullptr;
    if (path == nullptr) return {nullptr, 0};
    auto [entry, fresh] = detail::Desktop().loadedData.try_emplace(path);
    if (fresh) {
        QFile file(QString::fromUtf8(path));
        if (file.open(QIODevice::ReadOnly)) entry->second = file.readAll();
    }
    if (entry->second.isEmpty()) return {nullptr, 0};
    return {reinterpret_cast<const unsigned char*>(entry->second.constData()),
            static_cast<std::size_t>(entry->second.size())};
}

bool sndPlaySound(const char* sound, UINT) {
    return sound == nullptr;
}

}  // namespace platform
