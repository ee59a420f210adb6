#include "core/program_modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

QStringList& foldersForTest() {
    static QStringList folders;
    return folders;
}

} // namespace

QStringList moduleFolders() {
    if (!foldersForTest().isEmpty())
        return foldersForTest();
    // The program's own path as the system has it (/proc/self/exe), never argv[0] or the
    // current folder.
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, QDir::cleanPath(programFolder + QLatin1Char('/') +
                                           QStringLiteral(TAGSMITH_MODULES_FROM_PROGRAM))};
}

ModuleEntry loadModuleEntry(const QString& fileName, const char* entry) {
    const QStringList folders = moduleFolders();
    ModuleEntry found;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo(path).isFile()) {
            found.path = path;
            break;
        }
    }
    if (found.path.isEmpty()) {
        QStringList tried;
        for (const QString& folder : folders)
            tried << QDir(folder).filePath(fileName);
        found.path = tried.value(0);
        found.error = QStringLiteral("%1 is missing (looked for %2)")
                          .arg(fileName, tried.join(QStringLiteral(", ")));
        return found;
    }
    QLibrary library(found.path);
    // Every symbol bound at load, so that a module built against something else fails here
    // rather than at a call; and kept loaded, as objects it made outlive any one caller.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    if (!library.load()) {
        found.error = library.errorString();
        return found;
    }
    found.entry = library.resolve(entry);
    // QLibrary gives no reason for a symbol it did not find.
    if (!found.entry)
        found.error =
            QStringLiteral("%1 has no entry point \"%2\": it is not this program's module")
                .arg(found.path, QLatin1String(entry));
    return found;
}

void setModuleFoldersForTest(const QStringList& folders) {
    foldersForTest() = folders;
}
