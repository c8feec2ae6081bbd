// Entry of vancal-facts. A month's PDF is drawn by vancal-month-pdf, run in its stead with
// the same command line: the drawing needs Qt's graphics libraries, whose loading would cost
// every other command its quick start.
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/facts/facts_program.h"

namespace {

char** arguments = nullptr;

// The program beside this one (a build tree), else in the installed tree's folder for it.
std::string MonthPdfProgram() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : "";
    folder.erase(folder.find_last_of('/') + 1);
    std::string beside = folder + "vancal-month-pdf";
    if (access(beside.c_str(), X_OK) == 0) return beside;
    return folder + VANCAL_MONTH_PDF_FROM_BIN + "/vancal-month-pdf";
}

int RunMonthPdf(const facts::MonthPdfJob&, std::FILE* err) {
    const std::string program = MonthPdfProgram();
    std::fflush(stdout);
    execv(program.c_str(), arguments);
    std::fprintf(err, "vancal-facts: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
    return facts::ExitWriteFailed;
}

}  // namespace

int main(int argc, char** argv) {
    arguments = argv;
    return facts::RunFactsProgram(argc, argv, RunMonthPdf);
}
