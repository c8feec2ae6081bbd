// The programs' help: pages they ship, opened with the desktop's viewer.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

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
    return !path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace platform
