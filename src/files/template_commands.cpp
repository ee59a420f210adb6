#include "files/template_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "files/document_commands.h"
#include "files/document_file.h"
#include "files/regular_file.h"

#include <QFileInfo>

namespace {

const QString templateFilter =
    QStringLiteral("Template Files|*.tmp;*.temp|Text Files|*.txt|All Files|*.*");

QString folderOf(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

} // namespace

TemplateFiles::TemplateFiles(CommandContext context, DocumentFiles& documents, QObject* parent)
    : QObject(parent), context_(context), documents_(documents) {
    setObjectName(QStringLiteral("TemplateFiles"));
}

Commands TemplateFiles::commands() {
    return {
        {.id = QStringLiteral("SaveTemplate"),
         .menu = {QStringLiteral("mnuSaveTemplate"), QStringLiteral("Save As Temp&late")},
         .run = [this] { saveAsTemplate(); }},
        {.id = QStringLiteral("OpenTemplate"),
         .menu = {QStringLiteral("mnuOpenTemplate"), QStringLiteral("Open &Template")},
         .run = [this] { openTemplate(); }},
    };
}

void TemplateFiles::saveAsTemplate() {
    const QString path = context_.platform.saveFileName(
        QStringLiteral("Save As Template"), templateFilter, folderOf(documents_.documentPath()));
    if (path.isEmpty())
        return;
    // The document's own file is not written, so the document keeps its unsaved changes: marking
    // it clean would let New, Open or Exit drop them without asking. Nor is the stamp refreshed.
    const QString error = writeFileBytes(
        path, encodeDocumentPieces({context_.document.textBytesInPlace()}, documents_.format()));
    if (!error.isEmpty())
        context_.platform.messageBox(
            QStringLiteral("Cannot save \"%1\": %2.\nThe template has not been saved.")
                .arg(path, error),
            QString(), Platform::Buttons::Ok, Platform::Icon::Warning);
}

void TemplateFiles::openTemplate() {
    if (!documents_.mayLoseChanges())
        return;
    const QString path = context_.platform.openFileName(
        QStringLiteral("Open Template"), templateFilter, folderOf(documents_.documentPath()));
    if (path.isEmpty())
        return;
    readFileIntoDocument(path);
}

bool TemplateFiles::readFileIntoDocument(const QString& path) {
    FileRead read = readFileBytes(path);
    QString reason = read.error;
    if (read.status == FileRead::Status::NotFound) {
        context_.platform.messageBox(QStringLiteral("File Not Found: ") + path);
        return false;
    }
    DecodedBytes decoded;
    if (read.status == FileRead::Status::Ok)
        reason = decodeForEditing(std::move(read.bytes), decoded);
    if (!reason.isEmpty()) {
        context_.platform.messageBox(QStringLiteral("Cannot open \"%1\": %2.").arg(path, reason),
                                     QString(), Platform::Buttons::Ok, Platform::Icon::Warning);
        return false;
    }
    Document& doc = context_.document;
    doc.apply(Utf8Edit{0, doc.byteLength(), std::move(decoded.text), Caret::none()});
    // The text before belongs to another file: Undo must not bring it back into this one.
    doc.forgetUndo();
    // The document keeps its path, so a later Save writes the template's text there, stored
    // the way the template was.
    documents_.adoptFormat(decoded.format);
    doc.noteLoaded();
    return true;
}
