// Modal dialogs built from templates: their frame, their units, and the modal loop that
// message boxes share.
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <map>

#include "platform/ui/objects.h"

namespace platform {
namespace detail {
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
DialogUnits MeasureUnits(const QFont& font) {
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

// The units of a size, measured once: the faces are the same for the whole run.
DialogUnits UnitsOf(const QFont& font) {
    static std::map<int, DialogUnits> measured;
    const auto [at, added] = measured.try_emplace(font.pixelSize());
    if (added) at->second = MeasureUnits(font);
    return at->second;
}

// The dialog's frame: closing it, Enter, Esc and F1 become commands and messages for the
// procedure, which alone ends the dialog.
class DialogWidget : public QWidget {
  public:
    // A window of its own rather than a child of its owner, so that disabling the owner
    // for the modal loop leaves the dialog enabled; it still stays above the owner.
    DialogWidget(HWND dialog, bool systemMenu) : QWidget(nullptr, Qt::Dialog), dialog_(dialog) {
        MakeDialogFrame(this, systemMenu);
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

// The window that holds the keyboard before a dialog or message box opens over it: its
// owner's window, else the active one.
QPointer<QWidget> WindowBelow(const QWidget* owner) {
    if (owner != nullptr && owner->window()->isVisible()) return owner->window();
    return QApplication::activeWindow();
}

// When the dialog or message box above it has closed, makes that window active again, so
// that the keyboard reaches its focused control; with no window manager nothing else would.
void GiveKeyboardBack(const QPointer<QWidget>& window) {
    if (!window || !window->isVisible()) return;
    window->raise();
    window->activateWindow();
}

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowData* data = Find(dialog);
    if (data == nullptr || data->dialogProcedure == nullptr) return 0;
    return data->dialogProcedure(dialog, message, wParam, lParam);
}

}  // namespace

void RunModal(QWidget* window, HWND owner, const bool& done) {
    const QPointer<QWidget> modal = window;  // its procedure may destroy it while it runs
    const WindowData* ownerData = Find(owner);
    QWidget* ownerWidget = ownerData != nullptr ? ownerData->widget.data() : nullptr;
    const QPointer<QWidget> below = WindowBelow(ownerWidget);
    const bool ownerWasDisabled = owner ? EnableWindow(owner, false) : false;
    modal->setWindowModality(Qt::ApplicationModal);
    KeepAboveInputHolder(modal);
    modal->show();
    // Where the frame's size is known once it shows, the frame stays on the screen too.
    modal->move(KeepOnScreen(modal->pos(), modal->frameGeometry().size()));
    StayAbove(modal, ownerWidget);
    modal->activateWindow();
    RunModalLoop(done);
    if (owner && !ownerWasDisabled) EnableWindow(owner, true);
    if (modal) modal->hide();
    GiveKeyboardBack(below);
}

}  // namespace detail

namespace {

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, const ResourceId& id) {
    const ResourceTable* resources = ResourcesOf(instance);
    if (resources == nullptr) return nullptr;
    const ResourceTable& table = *resources;
    for (int i = 0; i < table.dialogCount; ++i) {
        if (detail::SameResource(table.dialogs[i].id, id)) return table.dialogs[i].dialog;
    }
    return nullptr;
}

// The dialog's entry in the handle table, pointing at the modal loop's flag and result.
HWND AddDialogWindow(const DialogTemplate& dialog, HWND owner, DialogProc procedure, bool& ended,
                     int& result) {
    auto data = std::make_unique<detail::WindowData>();
    data->role = detail::WindowRole::Dialog;
    data->procedure = detail::DialogWindowProc;
    data->dialogProcedure = procedure;
    data->style = dialog.style;
    data->parent = owner;
    data->modalDone = &ended;
    data->modalResult = &result;
    return detail::Add<HandleKind::Window>(std::move(data));
}

// The dialog's window with its controls, as the template draws them in its font.
QWidget* MakeDialogWidget(HWND handle, const DialogTemplate& dialog, const QFont& font,
                          const detail::DialogUnits& units) {
    auto* widget = new detail::DialogWidget(handle, (dialog.style & WS_SYSMENU) != 0);
    detail::Find(handle)->widget = widget;
    detail::SetHandle(widget, handle);
    widget->setWindowTitle(detail::ToQString(dialog.caption));
    widget->setFont(font);
    if ((dialog.style & RightToLeftStyleBits) != 0) widget->setLayoutDirection(Qt::RightToLeft);
    widget->setFixedSize(units.ToX(dialog.width), units.ToY(dialog.height));
    widget->installEventFilter(widget);
    for (int i = 0; i < dialog.controlCount; ++i) {
        detail::CreateControl(handle, widget, dialog.controls[i], units,
                              detail::LabelNameOf(dialog, i));
    }
    // Frames stay behind what they frame, whatever the template's order.
    for (QGroupBox* box : widget->findChildren<QGroupBox*>())
        box->lower();
    return widget;
}

// The template places the dialog from its owner's client area, below any menu bar, or from
// the screen's corner; it stays on the screen whatever the template says.
void PlaceDialog(QWidget* widget, HWND owner, const DialogTemplate& dialog,
                 const detail::DialogUnits& units) {
    QPoint origin(0, 0);
    if (const detail::WindowData* ownerData = detail::Find(owner);
        ownerData != nullptr && ownerData->widget) {
        origin = detail::ClientOrigin(owner);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        origin = screen->geometry().topLeft();
    }
    widget->move(detail::KeepOnScreen(origin + QPoint(units.ToX(dialog.x), units.ToY(dialog.y)),
                                      widget->size()));
}

// After WM_INITDIALOG: the first control that takes the focus has it when the procedure
// asked for that; otherwise the procedure has placed it, or keeps it to itself, and then the
// frame holds it until the procedure moves it.
void FocusFirstControl(QWidget* widget, bool focusFirst) {
    if (focusFirst) {
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->focusPolicy() == Qt::StrongFocus && child->isEnabled() &&
                !child->isHidden()) {
                child->setFocus();
                return;
            }
        }
    } else if (widget->focusWidget() == nullptr) {
        widget->setFocusPolicy(Qt::ClickFocus);
        widget->setFocus();
    }
}

}  // namespace

int DialogBox(HINSTANCE instance, ResourceId templateId, HWND owner, DialogProc procedure) {
    const DialogTemplate* dialog = FindDialogTemplate(instance, templateId);
    if (dialog == nullptr || procedure == nullptr || QApplication::instance() == nullptr) return -1;

    // The loop's flag and result live here, not in the dialog's data: the procedure may
    // destroy the dialog, or its owner, at any moment, even while it initialises.
    bool ended = false;
    int result = 0;
    const HWND handle = AddDialogWindow(*dialog, owner, procedure, ended, result);
    if (!handle) return -1;
    const QFont font = detail::TemplateFont(*dialog);
    const detail::DialogUnits units = detail::UnitsOf(font);
    const QPointer<QWidget> widget = MakeDialogWidget(handle, *dialog, font, units);
    PlaceDialog(widget, owner, *dialog, units);

    const bool focusFirst = procedure(handle, WM_INITDIALOG, 0, 0) != 0;
    if (!ended && detail::Find(handle) != nullptr && widget) {
        FocusFirstControl(widget, focusFirst);
        detail::RunModal(widget, owner, ended);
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

namespace {

// Opening a face and shaping and rasterising its first glyphs cost more than building a
// whole dialog. Done once, into an image that is thrown away, they are in Qt's caches when
// the dialog is made: the same face at the same size, the same texts, and the Latin letters
// by which the controls size themselves, which come from another face. The font returned
// keeps what was opened from being dropped from the caches.
QFont DrawTemplateTexts(const DialogTemplate& dialog) {
    const QFont font = detail::TemplateFont(dialog);
    const detail::DialogUnits units = detail::UnitsOf(font);
    QImage scratch(units.ToX(dialog.width), units.ToY(dialog.height), QImage::Format_RGB32);
    if (scratch.isNull()) return font;
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.drawText(scratch.rect(), Qt::AlignLeft, QStringLiteral("xX"));
    painter.drawText(scratch.rect(), Qt::AlignLeft, detail::ToQString(dialog.caption));
    for (int i = 0; i < dialog.controlCount; ++i) {
        painter.drawText(scratch.rect(), Qt::AlignLeft, detail::ToQString(dialog.controls[i].text));
    }
    return font;
}

// Waits for the program's first paint, then for the loop to be idle, and draws the texts.
// It stays for the run, holding the font.
class DialogPreparer : public QObject {
  public:
    explicit DialogPreparer(const DialogTemplate& dialog) : dialog_(dialog) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !waiting_) {
            waiting_ = true;
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                detail::SendRequestsNow();  // the first paint reaches the screen first
                face_ = DrawTemplateTexts(dialog_);
            });
        }
        return false;
    }

  private:
    const DialogTemplate& dialog_;
    bool waiting_ = false;
    QFont face_;
};

}  // namespace

void PrepareDialog(HINSTANCE instance, ResourceId templateId) {
    const DialogTemplate* dialog = FindDialogTemplate(instance, templateId);
    QCoreApplication* application = QCoreApplication::instance();
    if (dialog == nullptr || application == nullptr) return;
    auto* preparer = new DialogPreparer(*dialog);
    preparer->setParent(application);
    application->installEventFilter(preparer);
}

}  // namespace platform
