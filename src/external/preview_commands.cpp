#include "external/preview_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "external/preview_copy.h"
#include "external/program_start.h"
#include "files/document_commands.h"
#include "files/document_file.h"

PreviewCommands::PreviewCommands(CommandContext context, DocumentFiles& files, QObject* parent)
    : QObject(parent), context_(context), files_(files) {
    setObjectName(QStringLiteral("PreviewCommands"));
}

Commands PreviewCommands::commands() {
    return {
        {.id = QStringLiteral("Preview"),
         .button = {QStringLiteral("btn_Preview"), QStringLiteral("Previews Document")},
         .help = HelpMode::message(QStringLiteral(
             "The Preview Page button previews your HTML document without saving and exiting.  "
             "It assumes you have a Netscape browser located in C:\\NETSCAPE.")),
         .run = [this] { preview(); }},
    };
}

void PreviewCommands::report(const QString& message) {
    // The status window would stand over the message.
    context_.status.hideStatus();
    context_.platform.messageBox(message, {}, Platform::Buttons::Ok, Platform::Icon::Warning);
}

void PreviewCommands::saveBeforePreview(const QString& path) {
    // Another program's change is not saved over before the user has chosen.
    if (files_.changedOnDisk())
        files_.checkDiskChange();
    if (files_.changedOnDisk())
        return;
    Document& doc = context_.document;
    const QString error =
        writeFileBytes(path, encodeDocumentPieces({doc.textBytesInPlace()}, files_.format()));
    if (!error.isEmpty()) {
        report(QStringLiteral("Cannot save \"%1\": %2.\nThe document has not been saved.")
                   .arg(path, error));
        return;
    }
    files_.noteWritten();
    doc.setDocumentDirty(false);
}

QString PreviewCommands::writeCopy() {
    Document& doc = context_.document;
    const PreviewCopyWritten copy =
        writePreviewCopy(previewCopyPieces(doc.textBytesInPlace(), doc.lineEnd(), files_.format()));
    if (copy.error.isEmpty())
        return copy.path;
    report(QStringLiteral("Cannot write the preview copy \"%1\": %2.").arg(copy.path, copy.error));
    return {};
}

void PreviewCommands::preview() {
    StatusReporter& status = context_.status;
    // A copy: the status window lets the user act between the steps.
    const QString documentPath = files_.documentPath();
    status.showStatus(QStringLiteral("Autosaving Document"));
    if (context_.preferences.saveBeforePreview && !documentPath.isEmpty())
        saveBeforePreview(documentPath);
    const QString browser = context_.preferences.browserPath;
    status.showStatus(QStringLiteral("Spawning Browser:\n\"") + browser + QLatin1Char('"'));
    // Without a fresh copy the browser is not started: what it would find under that name is
    // an older page, or one that is not ours.
    const QString target = documentPath.isEmpty() ? writeCopy() : documentPath;
    if (target.isEmpty()) {
        status.hideStatus();
        return;
    }
    QString reason;
    if (context_.platform.startProgram(browser, {target}, &reason) !=
        Platform::StartResult::Started)
        report(cannotStartMessage(QStringLiteral("browser"), browser, reason));
    status.hideStatus();
}
