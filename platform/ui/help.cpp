// The programs' help: pages they ship, opened with the desktop's viewer.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <vector>

#include "platform/ui/objects.h"

namespace platform {
namespace {

// The help file of that name: a full path as it stands; a bare name beside the program, in
// its "help" folder, or in the share folder it is installed with.
QString FindHelpFile(const QString& name) {
    if (QFileInfo(name).isAbsolute()) return QFileInfo(name).isFile() ? name : QString();
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return {};
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString places[] = {
        programDir,
        programDir + QStringLiteral("/help"),
        programDir + QStringLiteral("/../share/vancal/help"),
    };
    for (const QString& place : places) {
        const QFileInfo file(QDir(place).filePath(name));
        if (file.isFile()) return file.canonicalFilePath();
    }
    return {};
}

// How long the desktop's opener has to say that it found no viewer. xdg-open fails within a
// tenth of a second when none is installed; one still running after this is showing the page.
constexpr int OpenerVerdictMs = 2000;

// Openers still showing a page when their wait ended: kept, never destroyed, so that the
// viewer is not killed with them when the program ends.
std::vector<QProcess*>& OpenersLeftRunning() {
    static std::vector<QProcess*> openers;
    return openers;
}

// Opens the page with the desktop's opener and waits a moment for its verdict: an opener
// that finds no viewer ends with a failure, which QDesktopServices, which only starts it,
// would not report. Without xdg-open, QDesktopServices looks for another opener.
bool OpenWithViewer(const QString& path) {
    const QUrl page = QUrl::fromLocalFile(path);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return QDesktopServices::openUrl(page);
    auto* process = new QProcess;
    // What it says of its tries is not the program's to print.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(opener, {page.toString()});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    QEventLoop wait;
    QTimer::singleShot(OpenerVerdictMs, &wait, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &wait, &QEventLoop::quit);
    if (process->state() != QProcess::NotRunning) wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() != QProcess::NotRunning) {
        OpenersLeftRunning().push_back(process);
        return true;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
}

}  // namespace

bool WinHelp(HWND, const char* file, UINT command, DWORD) {
    if (command == HELP_QUIT) return true;
    if (command != HELP_CONTEXT || file == nullptr || QCoreApplication::instance() == nullptr)
        return false;
    QString name = QString::fromLocal8Bit(file);
    // The old help files are shipped as web pages of the same name.
    if (name.endsWith(QLatin1String(".hlp"), Qt::CaseInsensitive)) {
        name = name.left(name.size() - 4) + QStringLiteral(".html");
    }
    const QString path = FindHelpFile(name);
    return !path.isEmpty() && OpenWithViewer(path);
}

}  // namespace platform
