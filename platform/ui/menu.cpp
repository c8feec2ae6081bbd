// Menu bars from menu resources, their commands as messages, and the right-to-left entry.
#include <QAction>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/ui/objects.h"

namespace platform {
namespace {}  // namespace

namespace detail {

ShownText WithoutMarks(const QString& text) {
    ShownText shown;
    shown.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (++i == text.size()) break;
            if (text[i] != u'&' && shown.marked < 0)
                shown.marked = static_cast<int>(shown.text.size());
        }
        shown.text += text[i];
    }
    return shown;
}

}  // namespace detail

namespace {

using detail::ShownText;
using detail::WithoutMarks;

// The style of a menu bar: its texts are shaped whole. Qt lays a marked letter out as a
// run of its own, so in "&حوار" the ح takes its isolated form, cut off from the rest of
// the word. Here the text is drawn without its marks, in one run, and the mark becomes a
// line under the letter where the whole word put it.
class MenuBarStyle : public QProxyStyle {
  public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole) const override {
        if ((flags & Qt::TextShowMnemonic) == 0 || !text.contains(u'&')) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
            return;
        }
        const ShownText shown = WithoutMarks(text);
        const int plainFlags = flags & ~(Qt::TextShowMnemonic | Qt::TextHideMnemonic);
        QProxyStyle::drawItemText(painter, rect, plainFlags, palette, enabled, shown.text,
                                  textRole);
        if (shown.marked < 0 || (flags & Qt::TextHideMnemonic) != 0) return;

        const QRect mark = MarkOf(painter, rect, plainFlags, shown);
        if (mark.isEmpty()) return;
        const QBrush ink =
            textRole != QPalette::NoRole ? palette.brush(textRole) : painter->pen().brush();
        painter->fillRect(mark, ink);
    }

  private:
    // The line under the marked letter, where the whole word puts it. Laying the word out
    // costs more than drawing it, and a bar draws the same few texts in the same places
    // every time it paints: each is laid out once.
    QRect MarkOf(QPainter* painter, const QRect& rect, int flags, const ShownText& shown) const {
        const MarkKey key{shown.text, painter->font().key(), painter->layoutDirection(), rect,
                          flags};
        for (const auto& [known, mark] : marks_) {
            if (known == key) return mark;
        }
        // Where the letter sits in the word, measured from the word's left edge.
        QTextLayout layout(shown.text, painter->font(), painter->device());
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(painter->layoutDirection());
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const qreal start = line.cursorToX(shown.marked);
        const qreal end = line.cursorToX(layout.nextCursorPosition(shown.marked));

        const QRectF word = painter->boundingRect(QRectF(rect), flags, shown.text);
        const QFontMetricsF metrics(painter->font(), painter->device());
        const int left = static_cast<int>(std::lround(word.left() + std::min(start, end)));
        const int right = static_cast<int>(std::lround(word.left() + std::max(start, end)));
        const int top =
            static_cast<int>(std::lround(word.top() + line.ascent() + metrics.underlinePos()));
        const int thickness = std::max(1, static_cast<int>(std::lround(metrics.lineWidth())));
        const QRect mark(left, top, right - left, thickness);
        if (marks_.size() >= MarksKept) marks_.clear();  // the bar has changed past recall
        marks_.emplace_back(key, mark);
        return mark;
    }

    struct MarkKey {
        QString text;
        QString font;
        Qt::LayoutDirection direction;
        QRect rect;
        int flags;
        bool operator==(const MarkKey&) const = default;
    };
    static constexpr std::size_t MarksKept = 16;
    mutable std::vector<std::pair<MarkKey, QRect>> marks_;
};

}  // namespace

HMENU LoadMenu(HINSTANCE instance, ResourceId id) {
    const ResourceTable* resources = ResourcesOf(instance);
    if (resources == nullptr) return HMENU{};
    const ResourceTable& table = *resources;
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
    // The bar owns its style; a widget whose style has gone falls back to the application's.
    auto* style = new MenuBarStyle;
    style->setParent(bar);
    bar->setStyle(style);
    if (menuData->rightToLeft) bar->setLayoutDirection(Qt::RightToLeft);
    for (int i = 0; i < menuData->resource->itemCount; ++i) {
        const MenuItem& item = menuData->resource->items[i];
        QAction* action = bar->addAction(detail::ToQString(item.text));
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered,
                         [window, id] { detail::QueueMessage(window, WM_COMMAND, id, 0); });
    }
    detail::SetMenuBar(window, bar);
    data->menu = menu;
    return true;
}

LRESULT LayMenuRightToLeft(HMENU menu, UINT rightToLeft) {
    detail::MenuData* data = detail::Find(menu);
    if (data == nullptr) return 0;
    data->rightToLeft = rightToLeft != 0;
    return 1;
}

}  // namespace platform
