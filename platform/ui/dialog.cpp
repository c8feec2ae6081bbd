// Modal dialogs built from templates: their frame, their units, and the modal loop.
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "platform/ui/objects.h"

namespace platform {
namespace detail {

// Keeps a shown dialog or message box above its owner's window. Its native window is taken
// only once it is shown: made earlier, it would be made afresh on showing, and the first
// one left behind, blank, over the new one.
void StayAbove(QWidget* window, QWidget* owner) {
    window->raise();  // where no window manager stacks windows, this does
    if (owner == nullptr || window->windowHandle() == nullptr) return;
    if (QWindow* ownerWindow = owner->window()->windowHandle()) {
        window->windowHandle()->setTransientParent(ownerWindow);
    }
}

namespace {

// Undoes a minimise that the window manager allowed all the same: some offer it whatever the
// window asks.
class StaysUnminimised : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && window != nullptr &&
            window->isMinimized()) {
            // Restored once the window manager has finished minimising it.
            QMetaObject::invokeMethod(
                window,
                [window] {
                    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                    window->show();
                    window->raise();
                    window->activateWindow();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

void MakeDialogFrame(QWidget* window, bool closeCommand) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeCommand) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    window->installEventFilter(new StaysUnminimised(window));
}

QPointer<QWidget> WindowBelow(const QWidget* owner) {
    if (owner != nullptr && owner->window()->isVisible()) return owner->window();
    return QApplication::activeWindow();
}

void GiveKeyboardBack(const QPointer<QWidget>& window) {
    if (!window || !window->isVisible()) return;
    window->raise();
    window->activateWindow();
}

namespace {

// Points at the old desktop's 96 pixels to the inch.
int PixelSizeOf(const DialogTemplate& dialog) {
    return std::max(1, static_cast<int>(std::lround(dialog.pointSize * 96.0 / 72.0)));
}

// The texts of every dialog face are drawn in one regular Arabic face that holds the
// Latin digits too. Merging stays on: what a person types may hold Latin letters, which the
// face lacks.
QFont TemplateFont(const DialogTemplate& dialog) {
    QFont font(QStringLiteral("Noto Naskh Arabic UI"));
    font.setPixelSize(PixelSizeOf(dialog));
    font.setWeight(QFont::Normal);
    return font;
}

// A dialog unit as the old desktop took it from the template's font: an eighth of the font's
// height (ascent and descent, each rounded up) down, so that a control 8 units high holds a
// line of the face with its descenders and marks; a quarter of the average width of the 52
// Latin letters (each advance in whole pixels, the average rounded) across, measured in a
// Latin face with the old dialog faces' proportions, so that a template keeps its widths. At
// 8 points 6 by 16 pixels, 1.5 by 2 a unit.
DialogUnits UnitsOf(const QFont& font) {
    QFont latin(QStringLiteral("Liberation Sans"));
    latin.setStyleStrategy(QFont::NoFontMerging);
    latin.setPixelSize(font.pixelSize());
    const QFontMetrics metrics(latin);
    int advances = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        advances += metrics.horizontalAdvance(QChar(letter)) +
                    metrics.horizontalAdvance(QChar(letter - 'A' + 'a'));
    }
    const QFontMetricsF face(font);
    const int average = static_cast<int>(std::lround(advances / 52.0));
    const int height = static_cast<int>(std::ceil(face.ascent()) + std::ceil(face.descent()));
    return {average, height};
}

// The dialog's frame: closing it, Enter, Esc and F1 become commands and messages for the
// procedure, which alone ends the dialog.
class DialogWidget : public QWidget {
  public:
    // A window of its own rather than a child of its owner, so that disabling the owner
    // for the modal loop leaves the dialog enabled; it still stays above the owner.
    DialogWidget(HWND dialog, bool systemMenu) : QWidget(nullptr, Qt::Dialog), dialog_(dialog) {
        MakeDialogFrame(this, systemMenu);
        setWindowModality(Qt::ApplicationModal);
    }

    // Keys reach the dialog before its controls see them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                QueueMessage(dialog_, WM_COMMAND, EnterButtonId(), 0);
                return true;
            case Qt::Key_Escape:
                QueueMessage(dialog_, WM_COMMAND, IDCANCEL, 0);
                return true;
            case Qt::Key_F1:
                if (const UINT help = Desktop().helpMessage) QueueMessage(dialog_, help, 0, 0);
                return true;
            default:
                return false;
        }
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        QueueMessage(dialog_, WM_COMMAND, IDCANCEL, 0);
    }

  private:
    // Enter presses the push button that has the focus, else the default push button.
    WPARAM EnterButtonId() const {
        if (auto* focused = qobject_cast<const QPushButton*>(focusWidget())) {
            const WindowData* control = Find(HandleOf(focused));
            if (control != nullptr && focused->isEnabled()) {
                return static_cast<WPARAM>(control->controlId);
            }
        }
        return DefaultButtonId();
    }

    WPARAM DefaultButtonId() const {
        const QList<QPushButton*> buttons = findChildren<QPushButton*>();
        for (const QPushButton* button : buttons) {
            const WindowData* control = Find(HandleOf(button));
            if (control != nullptr && button->property("vancalDefault").toBool()) {
                return static_cast<WPARAM>(control->controlId);
            }
        }
        return static_cast<WPARAM>(IDOK);
    }

    HWND dialog_;
};

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowData* data = Find(dialog);
    if (data == nullptr || data->dialogProcedure == nullptr) return 0;
    return data->dialogProcedure(dialog, message, wParam, lParam);
}

}  // namespace
}  // namespace detail

namespace {

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, const ResourceId& id) {
    const auto* module = detail::Find<detail::ModuleData>(instance);
    if (module == nullptr || module->resources == nullptr) return nullptr;
    const ResourceTable& table = *module->resources;
    for (int i = 0; i < table.dialogCount; ++i) {
        if (detail::SameResource(table.dialogs[i].id, id)) return table.dialogs[i].dialog;
    }
    return nullptr;
}

}  // namespace

int DialogBox(HINSTANCE instance, ResourceId templateId, HWND owner, DialogProc procedure) {
    const DialogTemplate* dialog = FindDialogTemplate(instance, templateId);
    if (dialog == nullptr || procedure == nullptr || QApplication::instance() == nullptr) return -1;

    // The loop's flag and result live here, not in the dialog's data: the procedure may
    // destroy the dialog, or its owner, at any moment, even while it initialises.
    bool ended = false;
    int result = 0;
    auto data = std::make_unique<detail::WindowData>();
    data->role = detail::WindowRole::Dialog;
    data->procedure = detail::DialogWindowProc;
    data->dialogProcedure = procedure;
    data->style = dialog->style;
    data->parent = owner;
    data->modalDone = &ended;
    data->modalResult = &result;
    detail::WindowData* window = data.get();
    const HWND handle = detail::Add<HandleKind::Window>(std::move(data));
    if (!handle) return -1;

    const detail::WindowData* ownerData = detail::Find(owner);
    const QPointer<QWidget> widget =
        new detail::DialogWidget(handle, (dialog->style & WS_SYSMENU) != 0);
    window->widget = widget;
    detail::SetHandle(widget, handle);
    widget->setWindowTitle(detail::ToQString(dialog->caption));
    const QFont font = detail::TemplateFont(*dialog);
    widget->setFont(font);
    if ((dialog->style & RightToLeftStyleBits) != 0) widget->setLayoutDirection(Qt::RightToLeft);
    const detail::DialogUnits units = detail::UnitsOf(font);
    widget->setFixedSize(units.ToX(dialog->width), units.ToY(dialog->height));
    // The template places the dialog from its owner's client area, below any menu bar, or
    // from the screen's corner; it stays on the screen whatever the template says.
    QPoint origin(0, 0);
    if (ownerData != nullptr && ownerData->widget) {
        origin = detail::ClientOrigin(owner);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        origin = screen->geometry().topLeft();
    }
    widget->move(detail::KeepOnScreen(origin + QPoint(units.ToX(dialog->x), units.ToY(dialog->y)),
                                      widget->size()));
    widget->installEventFilter(widget);

    for (int i = 0; i < dialog->controlCount; ++i) {
        detail::CreateControl(handle, widget, dialog->controls[i], units);
    }
    // Frames stay behind what they frame, whatever the template's order.
    for (QGroupBox* box : widget->findChildren<QGroupBox*>())
        box->lower();

    const bool focusFirst = procedure(handle, WM_INITDIALOG, 0, 0) != 0;
    if (!ended && detail::Find(handle) != nullptr && widget) {
        if (focusFirst) {
            for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (child->focusPolicy() == Qt::StrongFocus && child->isEnabled() &&
                    !child->isHidden()) {
                    child->setFocus();
                    break;
                }
            }
        } else if (widget->focusWidget() == nullptr) {
            // The procedure keeps the focus to itself: the frame holds it until it moves it.
            widget->setFocusPolicy(Qt::ClickFocus);
            widget->setFocus();
        }
        const bool ownerWasDisabled = owner ? EnableWindow(owner, false) : false;
        const QPointer<QWidget> below =
            detail::WindowBelow(ownerData != nullptr ? ownerData->widget.data() : nullptr);
        detail::KeepAboveInputHolder(widget);
        widget->show();
        // Where the frame's size is known once it shows, the frame stays on the screen too.
        widget->move(detail::KeepOnScreen(widget->pos(), widget->frameGeometry().size()));
        detail::StayAbove(widget, ownerData != nullptr ? ownerData->widget.data() : nullptr);
        widget->activateWindow();
        detail::RunModalLoop(ended);
        if (owner && !ownerWasDisabled) EnableWindow(owner, true);
        if (widget) widget->hide();
        detail::GiveKeyboardBack(below);
    }
    if (detail::WindowData* after = detail::Find(handle)) {
        after->modalDone = nullptr;
        after->modalResult = nullptr;
        DestroyWindow(handle);
    }
    return result;
}

bool EndDialog(HWND dialog, int result) {
    detail::WindowData* data = detail::Find(dialog);
    if (data == nullptr || data->role != detail::WindowRole::Dialog) return false;
    if (data->modalResult != nullptr) *data->modalResult = result;
    if (data->modalDone != nullptr) *data->modalDone = true;
    if (data->widget) data->widget->hide();
    return true;
}
void SetDialogHelpMessage(UINT message) {
    detail::Desktop().helpMessage = message;
}

}  // namespace platform
