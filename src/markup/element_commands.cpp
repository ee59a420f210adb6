/*
 * Builds the edits for the Title, Comment, Last-Modified Date and Signature commands as free
 * functions, and ElementCommands applies them to the shared Document at its caret or selection.
 * Signature reads a small data file from the current folder and decodes it into lines joined by
 * the document's line end. It then inserts them before the closing body tag. A missing or
 * unreadable file is reported through the Platform instead.
 */
#include "markup/element_commands.h"

#include "core/data_file.h"
#include "core/document.h"
#include "core/platform.h"
#include "core/text_encoding.h"
#include "core/text_helpers.h"

#include <QDir>

TextEdit emptyElementEdit(int caret, const QString& open, const QString& close) {
    // Replaces nothing. The caret offset is the opening tag's length, so "<title>" leaves the
    // caret 7 characters past the insertion point.
    return {caret, 0, open + close, Caret::afterInsert(static_cast<int>(open.size()))};
}

TextEdit commentEdit(int selStart, const QString& selection, const QString& lineEnd) {
    const QString open = QStringLiteral("<!--- ");
    // The selection's length is replaced, so the selected text moves inside the comment. For "hi"
    // the text is "<!--- hi --->" plus a line end, and the caret lands 6 past selStart, where "hi"
    // now begins.
    return {selStart, static_cast<int>(selection.size()),
            open + selection + QStringLiteral(" --->") + lineEnd,
            Caret::afterInsert(static_cast<int>(open.size()))};
}

QString signatureFromFile(const QByteArray& bytes, const QString& lineEnd) {
    QString signature;
    const QString text = decodeText(bytes);
    // Each line, the last one included, gets the document's line end. A file holding "a\r\nb" with
    // lineEnd "\n" yields "a\nb\n".
    for (const QStringView line : splitLines(text)) {
        signature += line;
        signature += lineEnd;
    }
    return signature;
}

std::optional<TextEdit> signEdit(const QString& text, const QString& signature) {
    const qsizetype at = indexOfTag(text, QLatin1StringView("</body"));
    if (at < 0)
        return std::nullopt;
    // Length 0, so the signature goes in front of the tag and nothing is removed.
    return TextEdit{static_cast<int>(at), 0, signature, Caret::unchanged()};
}

ElementCommands::ElementCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context) {
    setObjectName(QStringLiteral("ElementCommands"));
}

Commands ElementCommands::commands() {
    return {
        {.id = QStringLiteral("Title"),
         .menu = {QStringLiteral("mnuTitle"), QStringLiteral("&Title"), QStringLiteral("Ctrl+T")},
         .run = [this] { titleElement(); }},
        {.id = QStringLiteral("Comment"),
         .menu = {QStringLiteral("mnuInsertComment"), QStringLiteral("Insert &Comment")},
         .button = {QStringLiteral("btn_Comment"), QStringLiteral("Inserts a Comment")},
         .help = HelpMode::message(QStringLiteral("The Comments Button allows you to insert a "
                                                  "text comment, or remark, into your HTML "
                                                  "Documents.")),
         .run = [this] { comment(); }},
        {.id = QStringLiteral("LastModified"),
         .menu = {QStringLiteral("mnuLastModified"), QStringLiteral("&Last-Modified Date")},
         .run = [this] { lastModifiedDate(); }},
        {.id = QStringLiteral("SignDocument"),
         .menu = {QStringLiteral("mnuSignDocument"), QStringLiteral("Si&gnature")},
         .run = [this] { sign(); }},
    };
}

void ElementCommands::titleElement() {
    Document& doc = context_.document;
    doc.apply(
        emptyElementEdit(doc.selStart(), QStringLiteral("<title>"), QStringLiteral("</title>")));
}

void ElementCommands::comment() {
    Document& doc = context_.document;
    doc.apply(commentEdit(doc.selStart(), doc.selText(), doc.lineEnd()), Document::Focus::ToText);
}

void ElementCommands::lastModifiedDate() {
    Document& doc = context_.document;
    doc.apply(emptyElementEdit(doc.selStart(), QStringLiteral("<mod>"), QStringLiteral("</mod>")));
}

void ElementCommands::sign() {
    Document& doc = context_.document;
    Platform& platform = context_.platform;
    // The path is resolved against the process's current folder at the moment of the call, not
    // against the document's folder.
    const QString path = QDir::current().filePath(QString::fromLatin1(signatureFileName));
    const DataFileRead read = readDataFile(path, SmallDataFileBytes);
    // A missing file beeps and says how to create one. A read failure shows the native path and
    // the error with a warning icon and does not beep.
    if (read.status == DataFileRead::Status::NotFound) {
        platform.beep();
        platform.messageBox(
            QStringLiteral("No signature file found; create TAGSMITH.SIG and try again."));
        return;
    }
    if (read.status == DataFileRead::Status::Failed) {
        platform.messageBox(QStringLiteral("The signature file %1 could not be read: %2.")
                                .arg(QDir::toNativeSeparators(path), read.error),
                            {}, Platform::Buttons::Ok, Platform::Icon::Warning);
        return;
    }
    // When the text has no closing body tag, signEdit yields nothing and the command does nothing.
    if (const auto edit = signEdit(doc.text(), signatureFromFile(read.bytes, doc.lineEnd())))
        doc.apply(*edit);
}
