// Message boxes: a text, an icon and Arabic buttons, in a modal loop of their own.
#include <QMessageBox>
#include <QPushButton>
#include <map>
#include <vector>

#include "platform/ui/objects.h"

namespace platform {

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    // Like a dialog, a window of its own that stays above its owner.
    QMessageBox box;
    // Its Close command answers as Esc does.
    detail::MakeDialogFrame(&box, true);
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
    detail::RunModal(&box, owner, done);
    return result;
}

}  // namespace platform
