// Menu bars from menu resources, their commands as messages, and the right-to-left entry.
#include <QAction>
#include <QMenuBar>

#include "platform/base/cp1256.h"
#include "platform/ui/objects.h"

namespace platform {

HMENU LoadMenu(HINSTANCE instance, ResourceId id) {
    const auto* module = detail::Find<detail::ModuleData>(instance);
    if (module == nullptr || module->resources == nullptr) return HMENU{};
    const ResourceTable& table = *module->resources;
    for (int i = 0; i < table.menuCount; ++i) {
        if (!detail::SameResource(table.menus[i].id, id)) continue;
        auto menu = std::make_unique<detail::MenuData>();
        menu->resource = &table.menus[i];
        return detail::Add<HandleKind::Menu>(std::move(menu));
    }
    return HMENU{};
}

HMENU GetMenu(HWND window) {
    const detail::WindowData* data = detail::Find(window);
    return data != nullptr ? data->menu : HMENU{};
}

bool SetMenu(HWND window, HMENU menu) {
    detail::WindowData* data = detail::Find(window);
    // Only a top-level window of a registered class has a menu bar.
    if (data == nullptr || !data->widget || data->role != detail::WindowRole::Ordinary ||
        (data->style & WS_CHILD) != 0)
        return false;
    const detail::MenuData* menuData = detail::Find(menu);
    if (menuData == nullptr) {
        if (menu) return false;
        detail::SetMenuBar(window, nullptr);
        data->menu = HMENU{};
        return true;
    }
    auto* bar = new QMenuBar(data->widget);
    bar->setNativeMenuBar(false);
    if (menuData->rightToLeft) bar->setLayoutDirection(Qt::RightToLeft);
    for (int i = 0; i < menuData->resource->itemCount; ++i) {
        const MenuItem& item = menuData->resource->items[i];
        QAction* action = bar->addAction(
            QString::fromStdU16String(Cp1256ToUtf16(item.text != nullptr ? item.text : "")));
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered,
                         [window, id] { detail::QueueMessage(window, WM_COMMAND, id, 0); });
    }
    detail::SetMenuBar(window, bar);
    data->menu = menu;
    return true;
}

LRESULT UserEntry485(HMENU menu, UINT rightToLeft) {
    detail::MenuData* data = detail::Find(menu);
    if (data == nullptr) return 0;
    data->rightToLeft = rightToLeft != 0;
    return 1;
}

}  // namespace platform
