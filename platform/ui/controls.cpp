// The controls of dialogs over Qt widgets: their kinds, messages, texts and notifications.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QValidator>
#include <functional>
#include <optional>

#include "platform/base/cp1256.h"
#include "platform/base/strings.h"
#include "platform/ui/objects.h"

namespace platform {
namespace detail {
namespace {

// Takes only texts whose every character code page 1256 holds.
class Cp1256Only : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override {
        for (const char32_t character : text.toUcs4()) {
            if (Cp1256ByteOf(character) < 0) return Invalid;
        }
        return Acceptable;
    }
};

// A single-line edit field. A typed character it does not take, one its validator refuses or
// one past its limit, rings the desktop's bell: a letter is never dropped in silence.
class EditField : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!Takes(event->text())) RingBell();
        QLineEdit::keyPressEvent(event);
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        if (!Takes(event->commitString())) RingBell();
        QLineEdit::inputMethodEvent(event);
    }

  private:
    // Whether typing `typed` puts all of it into the field, over what is selected. Keys that
    // type no printable character (Backspace, the arrows, Ctrl+V) are no letters to refuse.
    bool Takes(const QString& typed) const {
        if (typed.isEmpty() || !typed.front().isPrint() || isReadOnly()) return true;
        if (const QValidator* check = validator()) {
            QString copy = typed;
            int at = 0;
            if (check->validate(copy, at) == QValidator::Invalid) return false;
        }
        return text().size() - selectionLength() + typed.size() <= maxLength();
    }
};

// A list box. A key that moves the selection to another line (an arrow, Home, Page Down, a
// letter) tells the dialog as a click on a line does, so that the keyboard reaches whatever a
// line does when it is chosen, as the mouse does.
class ListBox : public QListWidget {
  public:
    using QListWidget::QListWidget;
    std::function<void()> lineKeyed;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        if (currentRow() != before && lineKeyed) lineKeyed();
    }
};

// A frame whose caption sits on its top line, as the old desktop drew it: the line runs
// through the caption's middle and is cut where the caption stands, near the leading edge.
class CaptionedFrame : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const bool captioned = !title().isEmpty();
        // An etched line, drawn here: the style's own frame keeps room above it for a caption.
        const QRect line = rect().adjusted(0, captioned ? metrics.height() / 2 : 0, -2, -2);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(line.translated(1, 1));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(line);
        if (!captioned) return;
        const int inset = metrics.averageCharWidth();
        const int captionWidth = metrics.horizontalAdvance(title()) + 4;  // a gap at each end
        const QRect caption(isRightToLeft() ? width() - inset - captionWidth : inset, 0,
                            captionWidth, metrics.height());
        painter.fillRect(caption, palette().window());
        style()->drawItemText(&painter, caption, Qt::AlignCenter, palette(), isEnabled(), title(),
                              QPalette::WindowText);
    }
};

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
                auto* box = new CaptionedFrame(text, dialog);
                // A frame only: whatever lies inside it takes the clicks.
                box->setAttribute(Qt::WA_TransparentForMouseEvents);
                return box;
            }
            if (kind == BS_AUTOCHECKBOX) return new QCheckBox(text, dialog);
            {
                auto* button = new QPushButton(text, dialog);
                button->setAutoDefault(false);
                button->setProperty("vancalDefault", kind == BS_DEFPUSHBUTTON);
                // Only the look: Enter is the dialog's to handle.
                button->setDefault(kind == BS_DEFPUSHBUTTON);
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
            auto* edit = new EditField(text, dialog);
            if ((control.style & ES_PASSWORD) != 0) {
                edit->setEchoMode(QLineEdit::Password);
                // A password is read in code page 1256: a character it cannot hold would read
                // as '?', and two passwords would then be one. Such a character is not taken.
                edit->setValidator(new Cp1256Only(edit));
            }
            edit->setFrame((control.style & WS_BORDER) != 0);
            return edit;
        }
        case ControlClass::ListBox: {
            auto* list = new ListBox(dialog);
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
            if (combo->isEditable()) {
                // What is typed is what the field holds: the list completes nothing inline,
                // or "185" would read as the listed 1850.
                combo->setCompleter(nullptr);
                combo->setEditText(text);
            }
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
    } else if (auto* list = dynamic_cast<ListBox*>(widget)) {
        if ((style & LBS_NOTIFY) != 0) {
            QObject::connect(list, &QListWidget::itemClicked,
                             [control] { Notify(control, LBN_SELCHANGE); });
            list->lineKeyed = [control] { Notify(control, LBN_SELCHANGE); };
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QObject::connect(combo, &QComboBox::activated,
                         [control] { Notify(control, CBN_SELCHANGE); });
    }
}

template <typename Widget>
Widget* ControlWidget(HWND control) {
    const WindowData* data = Find(control);
    return data != nullptr ? qobject_cast<Widget*>(data->widget.data()) : nullptr;
}

// Whether the control's lines and typed text are UTF-8.
bool TakesUtf8(HWND control) {
    const WindowData* data = Find(control);
    return data != nullptr && (data->style & Utf8TextStyle) != 0;
}

LRESULT ControlMessage(HWND control, UINT message, WPARAM wParam, const char* text) {
    if (auto* list = ControlWidget<QListWidget>(control)) {
        const QSignalBlocker quiet(list);  // the program's own changes notify nobody
        switch (message) {
            case static_cast<UINT>(LB_ADDSTRING):
                list->addItem(ToQString(text, TakesUtf8(control)));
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
            case static_cast<UINT>(CB_ADDSTRING): {
                // Adding never selects, nor changes what the edit field shows.
                const QString shown = combo->currentText();
                const int selected = combo->currentIndex();
                combo->addItem(ToQString(text, TakesUtf8(control)));
                // Qt selects an item added to an empty list; only that is undone, as each
                // undoing lays the field out afresh.
                if (combo->currentIndex() != selected) combo->setCurrentIndex(selected);
                if (combo->isEditable() && combo->currentText() != shown) combo->setEditText(shown);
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

// How GetDlgItemText reads and SetDlgItemText sets the text of a control of one kind.
struct TextAccess {
    QString (*read)(const QWidget*);
    void (*write)(QWidget*, const QString&);
};

template <typename Widget, auto Read, auto Write>
constexpr TextAccess AccessOf{
    [](const QWidget* widget) { return (static_cast<const Widget*>(widget)->*Read)(); },
    [](QWidget* widget, const QString& text) { (static_cast<Widget*>(widget)->*Write)(text); }};

std::optional<TextAccess> TextAccessOf(const QWidget* widget) {
    if (qobject_cast<const QLabel*>(widget))
        return AccessOf<QLabel, &QLabel::text, &QLabel::setText>;
    if (qobject_cast<const QLineEdit*>(widget))
        return AccessOf<QLineEdit, &QLineEdit::text, &QLineEdit::setText>;
    if (qobject_cast<const QComboBox*>(widget))
        return AccessOf<QComboBox, &QComboBox::currentText, &QComboBox::setEditText>;
    if (qobject_cast<const QAbstractButton*>(widget))
        return AccessOf<QAbstractButton, &QAbstractButton::text, &QAbstractButton::setText>;
    if (qobject_cast<const QGroupBox*>(widget))
        return AccessOf<QGroupBox, &QGroupBox::title, &QGroupBox::setTitle>;
    return std::nullopt;
}

}  // namespace

void RingBell() {
    ++Desktop().bellsRung;
    QApplication::beep();
}

QString LabelNameOf(const DialogTemplate& dialog, int index) {
    const ControlClass named = dialog.controls[index].controlClass;
    if (named != ControlClass::ListBox && named != ControlClass::Edit) return {};
    const auto labelAt = [&dialog](int i) {
        const DialogControl& control = dialog.controls[i];
        const bool label = control.controlClass == ControlClass::Static &&
                           (control.style & ControlKindBits) != SS_ICON &&
                           control.text != nullptr && control.text[0] != 0;
        return label ? WithoutMarks(ToQString(control.text, (control.style & Utf8TextStyle) != 0))
                           .text
                     : QString();
    };
    for (int i = index - 1; i >= 0; --i) {
        if (QString name = labelAt(i); !name.isEmpty()) return name;
    }
    for (int i = index + 1; i < dialog.controlCount; ++i) {
        if (QString name = labelAt(i); !name.isEmpty()) return name;
    }
    return {};
}

HWND CreateControl(HWND dialog, QWidget* dialogWidget, const DialogControl& control,
                   const DialogUnits& units, const QString& label) {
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
    // stays its text, or, for a control without one, is its label's.
    widget->setAccessibleDescription(QString::number(control.id));
    if (!label.isEmpty()) widget->setAccessibleName(label);
    widget->setVisible((control.style & WS_VISIBLE) != 0);
    ConnectNotifications(handle, widget, control.style);
    return handle;
}

}  // namespace detail

namespace {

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

HWND GetDlgItem(HWND dialog, int id) {
    return ControlOf(dialog, id);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, TextMessage message, WPARAM wParam,
                           const char* text) {
    return detail::ControlMessage(GetDlgItem(dialog, id), static_cast<UINT>(message), wParam, text);
}

bool SetDlgItemText(HWND dialog, int id, const char* text) {
    const detail::WindowData* data = detail::Find(GetDlgItem(dialog, id));
    const auto access = data != nullptr ? detail::TextAccessOf(data->widget) : std::nullopt;
    if (!access) return false;
    access->write(data->widget, detail::ToQString(text, (data->style & Utf8TextStyle) != 0));
    return true;
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
    const detail::WindowData* data = detail::Find(GetDlgItem(dialog, id));
    const auto access = data != nullptr ? detail::TextAccessOf(data->widget) : std::nullopt;
    const bool utf8 = data != nullptr && (data->style & Utf8TextStyle) != 0;
    return CopyToBuffer(
        access ? detail::FromQString(access->read(data->widget), utf8) : std::string(), buffer,
        size);
}

UINT GetDlgItemInt(HWND dialog, int id, bool* translated, bool isSigned) {
    if (translated != nullptr) *translated = false;
    char text[64];
    const int length = GetDlgItemText(dialog, id, text, sizeof text);
    if (length == 0 || length == static_cast<int>(sizeof text) - 1) return 0;  // none, or too long
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    int at = 0;
    while (at < length && blank(text[at]))
        ++at;
    const bool negative = isSigned && at < length && text[at] == '-';
    if (negative) ++at;
    long value = 0;  // held just past the widest number, so that no run of digits overflows
    const int digitsStart = at;
    for (; at < length && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = std::min(value * 10 + (text[at] - '0'), 65536L);
    }
    if (at == digitsStart) return 0;
    while (at < length && blank(text[at]))
        ++at;
    if (at != length) return 0;
    if (negative) value = -value;
    const long lowest = isSigned ? -32768 : 0, highest = isSigned ? 32767 : 65535;
    if (value < lowest || value > highest) return 0;
    if (translated != nullptr) *translated = true;
    return static_cast<UINT>(value);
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

HWND GetActiveWindow() {
    return detail::HandleOf(QApplication::activeWindow());
}

HWND GetFocus() {
    const QWidget* focused = QApplication::focusWidget();
    // A combo box's edit field is part of the combo box.
    while (focused != nullptr && !detail::HandleOf(focused))
        focused = focused->parentWidget();
    return detail::HandleOf(focused);
}

}  // namespace platform
