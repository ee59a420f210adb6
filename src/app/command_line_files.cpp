/*
 * Opens a list of files. The first goes into this window's documents, and each later one is opened
 * by starting the program again with that file's absolute path and a "--" before it. A message box
 * warns of each start that fails, and the rest are still tried.
 */
#include "app/command_line_files.h"

#include "core/platform.h"
#include "files/document_commands.h"

#include <QFileInfo>

namespace {

void openInOtherWindows(Platform& platform, const QStringList& files, const QString& program) {
    // Starts at 1 because the caller has already put the first file in this window.
    for (qsizetype i = 1; i < files.size(); ++i) {
        // The path is made absolute here, so a relative name given to this process still names the
        // same file for the new one.
        const QString path = QFileInfo(files[i]).absoluteFilePath();
        QString reason;
        // "--": a file whose name starts with a dash is still a file to the new window.
        if (platform.startProgram(program, {QStringLiteral("--"), path}, &reason) !=
            Platform::StartResult::Started)
            platform.messageBox(
                QStringLiteral("Cannot open \"%1\" in a window of its own: %2.").arg(path, reason),
                QString(), Platform::Buttons::Ok, Platform::Icon::Warning);
    }
}

} // namespace

void openFiles(DocumentFiles& documents, Platform& platform, const QStringList& files,
               const QString& program) {
    if (files.isEmpty())
        return;
    // The first file replaces the current document only when mayLoseChanges returns true. The
    // other files open in windows of their own either way.
    if (documents.mayLoseChanges())
        documents.loadDocument(QFileInfo(files.first()).absoluteFilePath());
    openInOtherWindows(platform, files, program);
}

void openCommandLineFiles(DocumentFiles& documents, Platform& platform, const QStringList& files,
                          const QString& program) {
    if (files.isEmpty())
        return;
    documents.openFromCommandLine(files.first());
    openInOtherWindows(platform, files, program);
}
