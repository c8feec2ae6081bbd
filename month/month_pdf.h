// The month's timetable as a one-page A4 PDF file, written whole or not at all.
#pragma once

#include <string>

#include "month/month_page.h"

namespace vancal {

enum class PdfStatus {
    Written,
    Refused,  // the name is a link, a folder or another thing than a file: nothing is touched
    Failed,   // the file could not be written; whatever stood under the name stays as it was
};

struct PdfOutcome {
    PdfStatus status;
    std::string problem;  // UTF-8, for the user, when not written
};

// Writes the page to `path` (UTF-8) through a temporary file beside it that is renamed over
// the name at the end. Needs a QGuiApplication, for the fonts.
PdfOutcome WriteMonthPdf(const MonthPage& page, const std::string& path);

}  // namespace vancal
