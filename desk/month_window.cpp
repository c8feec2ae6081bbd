// The companion's month timetable window.
#include "desk/month_window.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "desk/translated.h"
#include "month/month_drawing.h"
#include "month/month_pdf.h"
#include "month/month_words.h"

namespace desk {
namespace {

vancal::PageClock PageClockOf(HourClock clock) {
    return clock == HourClock::Twelve ? vancal::PageClock::TwelveHourDial
                                      : vancal::PageClock::TwentyFourHour;
}

vancal::GregorianDate SiteToday(const vancal::Site& site) {
    return vancal::SiteClockAt(site, QDateTime::currentSecsSinceEpoch()).date;
}

// Around the page on screen, the grey of a desk under paper.
const QColor DeskGrey(0x80, 0x80, 0x80);
constexpr int PageBorder = 8;

}  // namespace

MonthPageView::MonthPageView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MonthPageView::SetPage(const vancal::MonthPage* page) {
    page_ = page;
    update();
}

// Most of the screen's height, as tall pages are read.
QSize MonthPageView::sizeHint() const {
    const QScreen* shown = screen();
    const int room = shown != nullptr ? shown->availableGeometry().height() * 4 / 5 : 800;
    const int height = std::clamp(room, 400, 1100);
    return {static_cast<int>(height * vancal::PageWidthMm / vancal::PageHeightMm), height};
}

void MonthPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), DeskGrey);
    if (page_ == nullptr) return;
    const QRectF room = QRectF(rect()).adjusted(PageBorder, PageBorder, -PageBorder, -PageBorder);
    vancal::DrawMonthPage(painter, *page_, vancal::PageRectIn(room));
}

MonthWindow::MonthWindow(const vancal::Site& site, HourClock clock) : site_(site), clock_(clock) {
    setObjectName(QStringLiteral("month"));
    setLayoutDirection(TextsDirection());
    const vancal::GregorianDate today = SiteToday(site_);
    month_ = {vancal::MonthCalendar::Gregorian, today.year, today.month, site_.hijriAdjust};

    view_ = new MonthPageView;
    auto* previous = new QPushButton(Translated(vancal::PreviousMonthText));
    auto* next = new QPushButton(Translated(vancal::NextMonthText));
    auto* print = new QPushButton(Translated(vancal::PrintText));
    auto* save = new QPushButton(Translated(vancal::SavePdfText));
    previous->setObjectName(QStringLiteral("previous"));
    next->setObjectName(QStringLiteral("next"));
    connect(previous, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(next, &QPushButton::clicked, this, [this] { Step(1); });
    connect(print, &QPushButton::clicked, this, &MonthWindow::Print);
    connect(save, &QPushButton::clicked, this, &MonthWindow::SavePdf);

    // Right to left, the previous month is on the right: the arrows point where the buttons
    // are, and Page Up and Down turn pages as in a reader.
    const struct {
        QKeySequence key;
        int months;
    } turns[] = {
        {Qt::Key_PageUp, -1}, {Qt::Key_Right, -1}, {Qt::Key_PageDown, 1}, {Qt::Key_Left, 1}};
    for (const auto& turn : turns) {
        const int months = turn.months;
        connect(new QShortcut(turn.key, this), &QShortcut::activated, this,
                [this, months] { Step(months); });
    }
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this,
            &MonthWindow::Print);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            &MonthWindow::SavePdf);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    Compose();
}

void MonthWindow::SetSite(const vancal::Site& site, HourClock clock) {
    site_ = site;
    clock_ = clock;
    month_.hijriAdjust = site_.hijriAdjust;
    Compose();
}

void MonthWindow::ShowMonth(const vancal::MonthRequest& month) {
    month_ = month;
    Compose();
}

// Within the years the calendar holds.
void MonthWindow::Step(int months) {
    const vancal::MonthRequest shifted = vancal::ShiftedMonth(month_, months);
    if (shifted.year < 1 || shifted.year > 9999) return;
    ShowMonth(shifted);
}

void MonthWindow::Compose() {
    page_ = vancal::ComposeMonthPage(site_, month_, SiteToday(site_), PageClockOf(clock_));
    setWindowTitle(Translated(vancal::MonthWindowTitle) + QStringLiteral(" – ") +
                   QString::fromStdString(page_.title));
    view_->SetPage(&page_);
}

void MonthWindow::Print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(Translated(vancal::PrintText));
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter(&printer);
    if (!painter.isActive()) return;
    const QRectF paper(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    vancal::DrawMonthPage(painter, page_, vancal::PageRectIn(paper));
}

void MonthWindow::SavePdf() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = QStringLiteral("%1-%2.pdf")
                             .arg(month_.year, 4, 10, QLatin1Char('0'))
                             .arg(month_.month, 2, 10, QLatin1Char('0'));
    QFileDialog dialog(this, Translated(vancal::SavePdfText), QDir(folder).filePath(name),
                       Translated(vancal::PdfFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));  // a name typed without it gets it
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    const vancal::PdfOutcome outcome = vancal::WriteMonthPdf(page_, path.toStdString());
    if (outcome.status == vancal::PdfStatus::Written) return;
    // The words are the window's; the reason, from the system, follows them as it comes.
    QMessageBox box(QMessageBox::Warning, Translated(vancal::SaveFailedTitle),
                    Translated(vancal::SaveFailedText) + QLatin1Char('\n') + path, QMessageBox::Ok,
                    this);
    box.setInformativeText(QString::fromStdString(outcome.problem));
    box.exec();
}

}  // namespace desk
