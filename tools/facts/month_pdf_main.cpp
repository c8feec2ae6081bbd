// Entry of vancal-month-pdf, which vancal-facts runs for --month with --pdf: the same command
// line, with the page drawn here on Qt's off-screen platform, so no display is needed.
#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <string>

#include "month/month_page.h"
#include "month/month_pdf.h"
#include "tools/facts/facts_program.h"

namespace {

// A city's times on the card's 12-hour dial, a place's on its 24-hour clock, as the
// command's other forms write them.
int WritePdf(const facts::MonthPdfJob& job, std::FILE* err) {
    const vancal::PageClock clock =
        job.site.place ? vancal::PageClock::TwentyFourHour : vancal::PageClock::TwelveHourDial;
    const vancal::MonthPage page = vancal::ComposeMonthPage(job.site, job.month, job.today, clock);
    const vancal::PdfOutcome outcome = vancal::WriteMonthPdf(page, std::string(job.path));
    switch (outcome.status) {
        case vancal::PdfStatus::Written:
            return facts::ExitSuccess;
        case vancal::PdfStatus::Refused:
            std::fprintf(err, "vancal-facts: %s\n", outcome.problem.c_str());
            return facts::ExitBadCommandLine;
        case vancal::PdfStatus::Failed:
            break;
    }
    std::fprintf(err, "vancal-facts: %s\n", outcome.problem.c_str());
    return facts::ExitWriteFailed;
}

// The command says only its own one-line errors: Qt's notes on its surroundings (no runtime
// folder, under cron) are no concern of a script's; its errors still show.
void QuietNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "vancal-facts: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietNotes);
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // Qt sees no argument of the command's: it would take some (-display, -reverse) as its own.
    int qtArgc = 1;
    const QGuiApplication application(qtArgc, argv);
    return facts::RunFactsProgram(argc, argv, WritePdf);
}
