// The month's timetable as a PDF file.
#include "month/month_pdf.h"

#include <sys/stat.h>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstring>

#include "month/month_drawing.h"

namespace vancal {
namespace {

// What stands under the name now, if it may not be replaced by a file.
std::string RefusalOf(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return {};
    if (S_ISLNK(status.st_mode)) return path + " is a symbolic link; name the file itself";
    if (S_ISDIR(status.st_mode)) return path + " is a folder; name a file in it";
    if (!S_ISREG(status.st_mode)) return path + " is not a regular file";
    return {};
}

}  // namespace

PdfOutcome WriteMonthPdf(const MonthPage& page, const std::string& path) {
    if (path.empty()) return {PdfStatus::Refused, "the file name is empty"};
    if (std::string refusal = RefusalOf(path); !refusal.empty())
        return {PdfStatus::Refused, std::move(refusal)};

    // The temporary file is made in the same folder and renamed over the name only once the
    // page is whole; where the folder takes no new file, nothing is written at all.
    QSaveFile file(QString::fromStdString(path));
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return {PdfStatus::Failed,
                "cannot write " + path + ": " + file.errorString().toStdString()};
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(QString::fromStdString(page.title));
        writer.setCreator(QStringLiteral("vancal"));
        QPainter painter(&writer);
        if (!painter.isActive()) {
            file.cancelWriting();
            return {PdfStatus::Failed, "cannot write " + path + ": the PDF could not be started"};
        }
        DrawMonthPage(painter, page, QRectF(0, 0, writer.width(), writer.height()));
    }
    if (!file.commit())
        return {PdfStatus::Failed,
                "cannot write " + path + ": " + file.errorString().toStdString()};
    return {PdfStatus::Written, {}};
}

}  // namespace vancal
