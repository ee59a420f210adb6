/*
 * Runs the Text File import. The constructor builds the ImportDialog lazily on first use and wires
 * its OK and Browse buttons to import and browse. import reads the named file whole, decodes it to
 * UTF-8, and writes the HTML from writeImportedHtml for the chosen method in place of the
 * document's selection, with the size announced in advance by importedHtmlSize. A missing name, a
 * missing file or a read failure shows a message and returns with the dialog still up; only a
 * finished write hides it.
 */
#include "files/import_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "files/import_dialog.h"
#include "files/regular_file.h"
#include "files/text_import.h"

#include <new>

ImportCommands::ImportCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context), dialog_([this] {
          auto* dialog = new ImportDialog(&context_.window);
          // Each lambda captures the dialog pointer, and the connections take this as their
          // context object.
          connect(dialog, &ImportDialog::okPressed, this, [this, dialog] { import(*dialog); });
          connect(dialog, &ImportDialog::browsePressed, this, [this, dialog] { browse(*dialog); });
          return dialog;
      }) {
    setObjectName(QStringLiteral("ImportCommands"));
}

Commands ImportCommands::commands() {
    return {
        {.id = QStringLiteral("Import"),
         .menu = {QStringLiteral("mnuImport"), QStringLiteral("&Text File")},
         .run = [this] { showImport(); }},
    };
}

void ImportCommands::showImport() {
    dialogs::showModeless(dialog_.get());
}

void ImportCommands::browse(ImportDialog& dialog) {
    const QString path = context_.platform.openFileName(
        QStringLiteral("Import Text File"), QStringLiteral("Text Files|*.txt|All Files|*.*"));
    // An empty path from the picker leaves the name already typed as it is.
    if (!path.isEmpty())
        dialog.setFileName(path);
}

void ImportCommands::import(ImportDialog& dialog) {
    Platform& platform = context_.platform;
    const QString path = dialog.fileName();
    if (path.isEmpty()) {
        platform.beep();
        platform.messageBox(QStringLiteral("Please specify a file"));
        return;
    }
    const OpenedForReading opened = openForReading(path);
    QByteArray bytes;
    // reason starts as the opening error, so a status other than Ok or NotFound reports that error
    // without reading.
    QString reason = opened.error;
    if (opened.status == OpenedForReading::Status::NotFound) {
        platform.messageBox(QStringLiteral("File Not Found"));
        return;
    }
    QByteArray text;
    if (opened.status == OpenedForReading::Status::Ok)
        reason = readWhole(opened, bytes);
    if (reason.isEmpty()) {
        // A Windows-1252 text grows as it is decoded: memory may run out on a file that was read.
        try {
            text = importedFileUtf8(bytes);
        } catch (const std::bad_alloc&) {
            reason = outOfMemoryReason();
        }
        // The raw bytes are dropped once decoding is done, so only the UTF-8 text is held through
        // the write.
        bytes.clear();
    }
    if (!reason.isEmpty()) {
        platform.messageBox(QStringLiteral("Cannot read \"%1\": %2.").arg(path, reason), QString(),
                            Platform::Buttons::Ok, Platform::Icon::Warning);
        return;
    }
    const ImportMethod method = dialog.method();
    QString bullet;
    // Only the image list method asks for a bullet image; every other method passes an empty
    // bullet to ImportFormat.
    if (method == ImportMethod::ImageList)
        bullet = platform.inputBox(QStringLiteral("Enter Image to use as Bullet"),
                                   QStringLiteral("Image List"));
    Document& doc = context_.document;
    const ImportFormat format =
        ImportFormat::of(method, context_.preferences.delimiter, bullet, doc.lineEnd());
    // The selection is held as offsets and converted to byte positions, so the write replaces
    // exactly the selected bytes. With nothing selected, from equals to and the HTML is inserted
    // at selStart.
    const qint64 from = doc.byteOfOffset(doc.selStart());
    const qint64 to = doc.byteOfOffset(doc.selStart() + doc.selLength());
    // A false beginWrite ends the import without a message, and the dialog stays shown.
    if (!doc.beginWrite(from, to - from, importedHtmlSize(text, format)))
        return;
    // Pieces go into the document as they are produced, so this function never holds the whole
    // HTML in one buffer.
    writeImportedHtml(text, format, [&doc](QByteArrayView piece) { doc.appendWritten(piece); });
    doc.endWrite(Caret::unchanged());
    dialog.hide();
}
