// The floor the converter is measured against: a plain Qt Widgets program with what the
// converter shows, written the way Qt is usually used. A white 640 by 480 window with a menu
// bar of two commands; the first (Alt and ت) builds and runs a dialog with the converter's
// controls at their places: three frames and three date fields, the labels and result texts,
// and three buttons, all in the application's font.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

namespace {

// Places a control by the converter's dialog units, at 1.5 by 2 pixels a unit.
void Place(QWidget* control, int x, int y, int width, int height) {
    control->setGeometry(x * 3 / 2, y * 2, width * 3 / 2, height * 2);
}

QStringList Numbers(int first, int last) {
    QStringList numbers;
    for (int n = first; n <= last; ++n)
        numbers << QString::number(n);
    return numbers;
}

QComboBox* DateField(QDialog* dialog, const QStringList& entries, int shown) {
    auto* field = new QComboBox(dialog);
    field->setEditable(true);
    field->addItems(entries);
    field->setCurrentIndex(shown);
    return field;
}

void RunDialog(QWidget* owner) {
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral(u"تحويل التاريخ"));
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setFixedSize(330, 236);
    Place(new QGroupBox(QStringLiteral(u"التاريخ الميلادي"), &dialog), 2, 3, 208, 31);
    Place(new QGroupBox(QStringLiteral(u"التاريخ المقابل"), &dialog), 2, 35, 209, 55);
    Place(new QGroupBox(&dialog), 25, 91, 161, 23);
    Place(new QGroupBox(&dialog), 4, 37, 155, 21);
    QStringList months;
    for (const char16_t* month : {u"يناير", u"فبراير", u"مارس", u"أبريل", u"مايو", u"يونيو",
                                  u"يوليو", u"أغسطس", u"سبتمبر", u"أكتوبر", u"نوفمبر", u"ديسمبر"})
        months << QString::fromUtf16(month);
    Place(DateField(&dialog, Numbers(1, 31), 21), 155, 16, 28, 12);
    Place(DateField(&dialog, months, 5), 72, 16, 49, 12);
    Place(DateField(&dialog, Numbers(1849, 2100), 145), 7, 16, 36, 12);
    const struct {
        const char16_t* text;
        int x, y, width;
    } labels[] = {{u"اليوم :", 189, 16, 18},
                  {u"الشهر :", 127, 16, 20},
                  {u"السنة :", 47, 16, 19},
                  {u"الهجري :", 166, 66, 23},
                  {u"الهجري الشمسي :", 166, 76, 40},
                  {u"النجم :", 64, 64, 19},
                  {u"الموسم المحلي :", 61, 74, 39},
                  {u"اليوم :", 127, 46, 27},
                  {u"الفصل :", 50, 46, 18},
                  {u"", 112, 67, 50},
                  {u"", 114, 76, 50},
                  {u"", 8, 64, 52},
                  {u"", 8, 74, 53},
                  {u"", 87, 46, 37},
                  {u"", 23, 46, 27}};
    for (const auto& label : labels) {
        Place(new QLabel(QString::fromUtf16(label.text), &dialog), label.x, label.y, label.width,
              8);
    }
    auto* convert = new QPushButton(QStringLiteral(u"تحويل"), &dialog);
    convert->setDefault(true);
    Place(convert, 136, 98, 42, 11);
    auto* end = new QPushButton(QStringLiteral(u"إنهاء"), &dialog);
    QObject::connect(end, &QPushButton::clicked, &dialog, &QDialog::accept);
    Place(end, 36, 98, 40, 11);
    Place(new QPushButton(QStringLiteral(u"الـفانتـوق"), &dialog), 86, 98, 40, 11);
    dialog.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral(u"تحويل التاريخ"));
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::white));
    window.resize(640, 480);
    auto* bar = new QMenuBar(&window);
    bar->setLayoutDirection(Qt::RightToLeft);
    QObject::connect(bar->addAction(QStringLiteral(u"&تحويل التاريخ")), &QAction::triggered,
                     &window, [&window] { RunDialog(&window); });
    QObject::connect(bar->addAction(QStringLiteral(u"&خروج")), &QAction::triggered, &application,
                     &QApplication::quit);
    bar->setGeometry(0, 0, 640, bar->sizeHint().height());
    window.show();
    return QApplication::exec();
}
