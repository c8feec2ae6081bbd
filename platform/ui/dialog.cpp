// Modal dialogs built from templates, their controls over Qt widgets, and message boxes.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <cstring>

#include "platform/base/cp1256.h"
#include "platform/ui/objects.h"

namespace platform {
namespace detail {

namespace {

UINT helpMessage = 0;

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

QString ToQString(const char* text) {
    return text == nullptr ? QString() : QString::fromStdU16String(Cp1256ToUtf16(text));
}

// Copies a Qt text into a caller's buffer in code page 1256, cut and terminated.
int CopyText(const QString& text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    const std::string bytes = Utf16ToCp1256(text.toStdU16String());
    const std::size_t length = std::min(bytes.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, bytes.data(), length);
    buffer[length] = 0;
    return static_cast<int>(length);
}

// The size of a dialog unit in pixels, from the template's font: a quarter of the average
// width of the Latin letters across, an eighth of the font's height down.
struct DialogUnits {
    double x, y;
    int ToX(int units) const { return static_cast<int>(std::lround(units * x / 4)); }
    int ToY(int units) const { return static_cast<int>(std::lround(units * y / 8)); }
};

// The width is measured on the Latin face at the font's size, since the Arabic face has no
// Latin letters and a stand-in chosen by the system would make dialogs differ from machine
// to machine; the height is the dialog font's own line.
DialogUnits UnitsOf(const QFont& font) {
    QFont latin(FamilyFor("System"));
    latin.setStyleStrategy(QFont::NoFontMerging);
    latin.setPixelSize(font.pixelSize());
    latin.setBold(font.bold());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {QFontMetricsF(latin).horizontalAdvance(letters) / static_cast<double>(letters.size()),
            QFontMetricsF(font).height()};
}

QFont TemplateFont(const DialogTemplate& dialog) {
    // Merging stays on here: what a person types may hold Latin letters, which the Arabic
    // face lacks.
    QFont font(FamilyFor(dialog.faceName));
    // Points at the old desktop's 96 pixels to the inch.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(dialog.pointSize * 96.0 / 72.0))));
    font.setBold(true);
    return font;
}

// The dialog's frame: closing it, Enter, Esc and F1 become commands and messages for the
// procedure, which alone ends the dialog.
class DialogWidget : public QWidget {
  public:
    // A window of its own rather than a child of its owner, so that disabling the owner
    // for the modal loop leaves the dialog enabled; it still stays above the owner.
    DialogWidget(HWND dialog, bool systemMenu) : QWidget(nullptr, Qt::Dialog), dialog_(dialog) {
        // Without a system menu the frame offers no Close command.
        if (!systemMenu) {
            setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        }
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
                if (helpMessage != 0) QueueMessage(dialog_, helpMessage, 0, 0);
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

void Notify(HWND control, UINT notification) {
    const WindowData* data = Find(control);
    if (data == nullptr) return;
    QueueMessage(data->parent, WM_COMMAND, static_cast<WPARAM>(data->controlId),
                 MakeLong(control.value, notification));
}

QWidget* MakeControlWidget(const DialogControl& control, QWidget* dialog) {
    const QString text = ToQString(control.text);
    const DWORD kind = control.style & ControlKindBits;
    switch (control.controlClass) {
        case ControlClass::Button:
            if (kind == BS_GROUPBOX) {
                auto* box = new QGroupBox(text, dialog);
                // A frame only: whatever lies inside it takes the clicks.
                box->setAttribute(Qt::WA_TransparentForMouseEvents);
                return box;
            }
            if (kind == BS_AUTOCHECKBOX) return new QCheckBox(text, dialog);
            {
                auto* button = new QPushButton(text, dialog);
                button->setAutoDefault(false);
                button->setProperty("vancalDefault", kind == BS_DEFPUSHBUTTON);
                return button;
            }
        case ControlClass::Static: {
            auto* label = new QLabel(dialog);
            if (kind != SS_ICON) label->setText(text);
            label->setTextFormat(Qt::PlainText);
            const Qt::Alignment across = kind == SS_RIGHT    ? Qt::AlignRight
                                         : kind == SS_CENTER ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
            label->setAlignment(across | Qt::AlignAbsolute | Qt::AlignTop);
            return label;
        }
        case ControlClass::Edit: {
            auto* edit = new QLineEdit(text, dialog);
            if ((control.style & ES_PASSWORD) != 0) edit->setEchoMode(QLineEdit::Password);
            edit->setFrame((control.style & WS_BORDER) != 0);
            return edit;
        }
        case ControlClass::ListBox: {
            auto* list = new QListWidget(dialog);
            list->setSortingEnabled(false);  // lines stay in the order they are added
            list->setVerticalScrollBarPolicy((control.style & LBS_DISABLENOSCROLL) != 0
                                                 ? Qt::ScrollBarAlwaysOn
                                                 : Qt::ScrollBarAsNeeded);
            return list;
        }
        case ControlClass::ComboBox: {
            auto* combo = new QComboBox(dialog);
            combo->setEditable((control.style & ComboBoxKindBits) == CBS_DROPDOWN);
            combo->setInsertPolicy(QComboBox::NoInsert);
            if (combo->isEditable()) combo->setEditText(text);
            return combo;
        }
    }
    return nullptr;
}

// Connects a control's own events to the commands its dialog receives.
void ConnectNotifications(HWND control, QWidget* widget, DWORD style) {
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QObject::connect(button, &QPushButton::clicked, [control] { Notify(control, BN_CLICKED); });
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        QObject::connect(check, &QCheckBox::clicked, [control] { Notify(control, BN_CLICKED); });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if ((style & LBS_NOTIFY) != 0) {
            QObject::connect(list, &QListWidget::itemClicked,
                             [control] { Notify(control, LBN_SELCHANGE); });
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QObject::connect(combo, &QComboBox::activated,
                         [control] { Notify(control, CBN_SELCHANGE); });
    }
}

// A control's data and widget of the given Qt type, or null.
template <typename Widget>
Widget* ControlWidget(HWND control) {
    const WindowData* data = Find(control);
    return data != nullptr ? qobject_cast<Widget*>(data->widget.data()) : nullptr;
}

LRESULT ControlMessage(HWND control, UINT message, WPARAM wParam, const char* text) {
    if (auto* list = ControlWidget<QListWidget>(control)) {
        const QSignalBlocker quiet(list);  // the program's own changes notify nobody
        switch (message) {
            case LB_ADDSTRING:
                list->addItem(ToQString(text));
                return list->count() - 1;
            case LB_RESETCONTENT:
                list->clear();
                return 0;
            case LB_SETCURSEL:
                if (wParam >= list->count()) {
                    list->setCurrentRow(-1);
                    list->clearSelection();
                    return -1;
                }
                list->setCurrentRow(wParam);
                return wParam;
            case LB_GETCURSEL: {
                const QList<QListWidgetItem*> selected = list->selectedItems();
                return selected.isEmpty() ? -1 : list->row(selected.front());
            }
            case LB_GETCOUNT:
                return list->count();
            default:
                return 0;
        }
    }
    if (auto* combo = ControlWidget<QComboBox>(control)) {
        const QSignalBlocker quiet(combo);
        switch (message) {
            case CB_ADDSTRING: {
                // Adding never selects, nor changes what the edit field shows.
                const QString shown = combo->currentText();
                const int selected = combo->currentIndex();
                combo->addItem(ToQString(text));
                combo->setCurrentIndex(selected);
                if (combo->isEditable()) combo->setEditText(shown);
                return combo->count() - 1;
            }
            case CB_RESETCONTENT:
                combo->clear();
                return 0;
            case CB_SETCURSEL:
                if (wParam >= combo->count()) {
                    combo->setCurrentIndex(-1);
                    return -1;
                }
                combo->setCurrentIndex(wParam);
                return wParam;
            case CB_GETCURSEL:
                return combo->currentIndex();
            case CB_GETCOUNT:
                return combo->count();
            default:
                return 0;
        }
    }
    if (auto* label = ControlWidget<QLabel>(control); label != nullptr && message == STM_SETICON) {
        const auto* icon = Find<IconData>(HICON{wParam});
        if (icon == nullptr) return 0;
        label->setPixmap(icon->icon.pixmap(label->size().boundedTo(QSize(32, 32))));
        return 1;
    }
    if (auto* edit = ControlWidget<QLineEdit>(control)) {
        if (message == EM_LIMITTEXT) {
            edit->setMaxLength(wParam == 0 ? 32767 : wParam);
            return 1;
        }
    }
    return 0;
}

LRESULT ControlWindowProc(HWND control, UINT message, WPARAM wParam, LPARAM) {
    return ControlMessage(control, message, wParam, nullptr);
}

HWND CreateControl(HWND dialog, QWidget* dialogWidget, const DialogControl& control,
                   const DialogUnits& units) {
    auto data = std::make_unique<WindowData>();
    data->role = WindowRole::Control;
    data->procedure = ControlWindowProc;
    data->parent = dialog;
    data->style = control.style;
    data->controlId = control.id;
    data->controlClass = control.controlClass;
    WindowData* window = data.get();
    const HWND handle = Add<HandleKind::Window>(std::move(data));
    if (!handle) return HWND{};

    QWidget* widget = MakeControlWidget(control, dialogWidget);
    window->widget = widget;
    SetHandle(widget, handle);
    // A drop-down's template height is that of its open list; closed, it is one line high.
    const int height = qobject_cast<QComboBox*>(widget) != nullptr ? widget->sizeHint().height()
                                                                   : units.ToY(control.height);
    widget->setGeometry(units.ToX(control.x), units.ToY(control.y), units.ToX(control.width),
                        height);
    if ((control.style & RightToLeftStyleBits) != 0) widget->setLayoutDirection(Qt::RightToLeft);
    if ((control.style & WS_DISABLED) != 0) widget->setEnabled(false);
    const bool takesFocus = (control.style & WS_TABSTOP) != 0;
    widget->setFocusPolicy(takesFocus ? Qt::StrongFocus : Qt::ClickFocus);
    if (qobject_cast<QGroupBox*>(widget) != nullptr || qobject_cast<QLabel*>(widget) != nullptr) {
        widget->setFocusPolicy(Qt::NoFocus);
    }
    widget->installEventFilter(dialogWidget);
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->lineEdit()) {
        combo->lineEdit()->installEventFilter(dialogWidget);
    }
    // Screen readers, and the end-to-end tests, find a control by its id here; its name
    // stays its text.
    widget->setAccessibleDescription(QString::number(control.id));
    widget->setVisible((control.style & WS_VISIBLE) != 0);
    ConnectNotifications(handle, widget, control.style);
    return handle;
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

HWND ControlOf(HWND dialog, int id) {
    for (const std::uint16_t number : detail::LiveObjects(HandleKind::Window)) {
        const detail::WindowData* data = detail::Find(HWND{number});
        if (data->role == detail::WindowRole::Control && data->parent == dialog &&
            data->controlId == static_cast<UINT>(id))
            return HWND{number};
    }
    return HWND{};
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
    QPoint origin(0, 0);
    if (ownerData != nullptr && ownerData->widget) {
        origin = ownerData->widget->mapToGlobal(QPoint(0, 0));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        origin = screen->geometry().topLeft();
    }
    widget->move(origin + QPoint(units.ToX(dialog->x), units.ToY(dialog->y)));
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
        detail::KeepAboveInputHolder(widget);
        widget->show();
        detail::StayAbove(widget, ownerData != nullptr ? ownerData->widget.data() : nullptr);
        widget->activateWindow();
        detail::RunModalLoop(ended);
        if (owner && !ownerWasDisabled) EnableWindow(owner, true);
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

HWND GetDlgItem(HWND dialog, int id) {
    return ControlOf(dialog, id);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, const char* text) {
    return detail::ControlMessage(GetDlgItem(dialog, id), message, wParam, text);
}

bool SetDlgItemText(HWND dialog, int id, const char* text) {
    const HWND control = GetDlgItem(dialog, id);
    const QString string = detail::ToQString(text);
    if (auto* label = detail::ControlWidget<QLabel>(control)) {
        label->setText(string);
    } else if (auto* edit = detail::ControlWidget<QLineEdit>(control)) {
        edit->setText(string);
    } else if (auto* combo = detail::ControlWidget<QComboBox>(control)) {
        combo->setEditText(string);
    } else if (auto* button = detail::ControlWidget<QAbstractButton>(control)) {
        button->setText(string);
    } else if (auto* box = detail::ControlWidget<QGroupBox>(control)) {
        box->setTitle(string);
    } else {
        return false;
    }
    return true;
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
    const HWND control = GetDlgItem(dialog, id);
    QString text;
    if (auto* label = detail::ControlWidget<QLabel>(control)) {
        text = label->text();
    } else if (auto* edit = detail::ControlWidget<QLineEdit>(control)) {
        text = edit->text();
    } else if (auto* combo = detail::ControlWidget<QComboBox>(control)) {
        text = combo->currentText();
    } else if (auto* button = detail::ControlWidget<QAbstractButton>(control)) {
        text = button->text();
    } else if (auto* box = detail::ControlWidget<QGroupBox>(control)) {
        text = box->title();
    } else {
        if (buffer != nullptr && size > 0) buffer[0] = 0;
        return 0;
    }
    return detail::CopyText(text, buffer, size);
}

bool CheckDlgButton(HWND dialog, int id, UINT check) {
    auto* box = detail::ControlWidget<QCheckBox>(GetDlgItem(dialog, id));
    if (box == nullptr) return false;
    box->setChecked(check != 0);
    return true;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    const auto* box = detail::ControlWidget<QCheckBox>(GetDlgItem(dialog, id));
    return box != nullptr && box->isChecked() ? 1 : 0;
}

bool EnableWindow(HWND window, bool enable) {
    detail::WindowData* data = detail::Find(window);
    if (data == nullptr || !data->widget) return false;
    const bool wasDisabled = !data->widget->isEnabled();
    data->widget->setEnabled(enable);
    return wasDisabled;
}

bool IsWindowEnabled(HWND window) {
    const detail::WindowData* data = detail::Find(window);
    return data != nullptr && data->widget && data->widget->isEnabled();
}

HWND SetFocus(HWND window) {
    const HWND previous = GetFocus();
    const detail::WindowData* data = detail::Find(window);
    if (data != nullptr && data->widget) data->widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

HWND GetFocus() {
    const QWidget* focused = QApplication::focusWidget();
    // A combo box's edit field is part of the combo box.
    while (focused != nullptr && !detail::HandleOf(focused))
        focused = focused->parentWidget();
    return detail::HandleOf(focused);
}

void SetDialogHelpMessage(UINT message) {
    detail::helpMessage = message;
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    const detail::WindowData* ownerData = detail::Find(owner);
    // Like a dialog, a window of its own that stays above its owner.
    QMessageBox box;
    box.setWindowTitle(detail::ToQString(caption));
    box.setText(detail::ToQString(text));
    box.setTextFormat(Qt::PlainText);
    if ((style & MB_RTLREADING) != 0) box.setLayoutDirection(Qt::RightToLeft);
    switch (style & MessageBoxIconBits) {
        case MB_ICONSTOP:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONEXCLAMATION:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
    }
    // The standard buttons' own texts are English; these are the system's.
    struct Choice {
        const char8_t* text;
        int id;
        QMessageBox::ButtonRole role;
    };
    static constexpr Choice Ok{u8"موافق", IDOK, QMessageBox::AcceptRole};
    static constexpr Choice Cancel{u8"الغاء الأمر", IDCANCEL, QMessageBox::RejectRole};
    static constexpr Choice Yes{u8"نعم", IDYES, QMessageBox::YesRole};
    static constexpr Choice No{u8"لا", IDNO, QMessageBox::NoRole};
    std::vector<Choice> choices;
    switch (style & MessageBoxButtonBits) {
        case MB_OKCANCEL:
            choices = {Ok, Cancel};
            break;
        case MB_YESNO:
            choices = {Yes, No};
            break;
        default:
            choices = {Ok};
            break;
    }
    std::map<QAbstractButton*, int> ids;
    for (const Choice& choice : choices) {
        QPushButton* button = box.addButton(
            QString::fromUtf8(reinterpret_cast<const char*>(choice.text)), choice.role);
        ids[button] = choice.id;
        if (&choice == &choices.front()) box.setDefaultButton(button);
        // Esc answers as cancel, as no, or as the only OK.
        if (choice.id == IDCANCEL || choice.id == IDNO || choices.size() == 1) {
            box.setEscapeButton(button);
        }
    }

    bool done = false;
    int result = choices.back().id;
    QObject::connect(&box, &QMessageBox::buttonClicked, [&](QAbstractButton* button) {
        result = ids.count(button) != 0 ? ids[button] : choices.back().id;
        done = true;
    });
    QObject::connect(&box, &QMessageBox::finished, [&done](int) { done = true; });
    box.setWindowModality(Qt::ApplicationModal);
    detail::KeepAboveInputHolder(&box);
    box.show();
    detail::StayAbove(&box, ownerData != nullptr ? ownerData->widget.data() : nullptr);
    detail::RunModalLoop(done);
    return result;
}

}  // namespace platform
