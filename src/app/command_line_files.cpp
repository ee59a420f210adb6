#include "app/command_line_files.h"

#include "app/main_window.h"
#include "core/platform.h"
#include "files/document_commands.h"

#include <QFileInfo>

namespace {

void openInOtherWindows(MainWindow& window, const QStringList& files, const QString& program) {
    for (qsizetype i = 1; i < files.size(); ++i) {
        const QString path = QFileInfo(files[i]).absoluteFilePath();
        QString reason;
        // "--": a file whose name starts with a dash is still a file to the new window.
        if (window.platform().startProgram(program, {QStringLiteral("--"), path}, &reason) !=
            Platform::StartResult::Started)
            window.platform().messageBox(
                QStringLiteral("Cannot open \"%1\" in a window of its own: %2.").arg(path, reason),
                QString(), Platform::Buttons::Ok, Platform::Icon::Warning);
    }
}

} // namespace

void openFiles(MainWindow& window, const QStringList& files, const QString& program) {
    if (files.isEmpty())
        return;
    DocumentFiles& documents = window.documentFiles();
    if (documents.mayLoseChanges())
        documents.loadDocument(QFileInfo(files.first()).absoluteFilePath());
    openInOtherWindows(window, files, program);
}

void openCommandLineFiles(MainWindow& window, const QStringList& files, const QString& program) {
    if (files.isEmpty())
        return;
    window.openFromCommandLine(files.first());
    openInOtherWindows(window, files, program);
}
