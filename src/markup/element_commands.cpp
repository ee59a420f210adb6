#include "markup/element_commands.h"

#include "app/document.h"
#include "app/main_window.h"
#include "app/platform.h"
#include "app/text_encoding.h"

#include <QDir>
#include <QFile>

Edit emptyElementEdit(const QString& head, const QString& rest, const QString& open,
                      const QString& close) {
    const QString before = head + open;
    return {before + close + rest, static_cast<int>(before.size())};
}

Edit commentEdit(const QString& head, const QString& selection, const QString& tail,
                 const QString& lineEnd) {
    const QString before = head + QStringLiteral("<!--- ");
    return {before + selection + QStringLiteral(" --->") + lineEnd + tail,
            static_cast<int>(before.size())};
}

namespace {

bool isBodyEndTag(const QString& text, qsizetype at) {
    return hasTagAt(text, at, QLatin1StringView("</body"));
}

} // namespace

QString signatureFromFile(const QByteArray& bytes, const QString& lineEnd) {
    const QString text = decodeText(bytes);
    QString signature;
    qsizetype lineStart = 0;
    const qsizetype n = text.size();
    while (lineStart < n) {
        qsizetype end = lineStart;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        signature += QStringView(text).mid(lineStart, end - lineStart);
        signature += lineEnd;
        if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n &&
            text[end + 1] == QLatin1Char('\n'))
            ++end;
        lineStart = end + 1;
    }
    return signature;
}

std::optional<Edit> signEdit(const QString& text, int caret, const QString& signature) {
    for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0;
         at = text.indexOf(QLatin1Char('<'), at + 1)) {
        if (isBodyEndTag(text, at))
            return Edit{text.left(at) + signature + text.mid(at), caret};
    }
    return std::nullopt;
}

void installElementCommands(MainWindow& window) {
    Document& doc = window.document();

    window.bind({QStringLiteral("mnuTitle")}, [&doc] {
        const CaretPieces pieces = doc.caretSplit();
        const Edit edit = emptyElementEdit(pieces.head, pieces.rest, QStringLiteral("<title>"),
                                           QStringLiteral("</title>"));
        doc.writeBack(edit.text, edit.caret);
    });

    window.bind({QStringLiteral("btn_Comment"), QStringLiteral("mnuInsertComment")}, [&window,
                                                                                      &doc] {
        if (window.helpMessageInstead(
                QStringLiteral("The Comments Button allows you to insert a text "
                               "comment, or remark, into your HTML Documents.")))
            return;
        const EditPieces pieces = doc.editSplit();
        const Edit edit = commentEdit(pieces.head, pieces.selection, pieces.tail, doc.lineEnd());
        doc.writeBack(edit.text, edit.caret, Document::Focus::ToText);
    });

    window.bind({QStringLiteral("mnuLastModified")}, [&doc] {
        const CaretPieces pieces = doc.caretSplit();
        const Edit edit = emptyElementEdit(pieces.head, pieces.rest, QStringLiteral("<mod>"),
                                           QStringLiteral("</mod>"));
        doc.writeBack(edit.text, edit.caret);
    });

    window.bind({QStringLiteral("mnuSignDocument")}, [&window, &doc] {
        const int caret = doc.selStart();
        Platform& platform = window.platform();
        QFile file(QDir::current().filePath(QString::fromLatin1(signatureFileName)));
        if (!file.exists()) {
            platform.beep();
            platform.messageBox(
                QStringLiteral("No signature file found; create TAGSMITH.SIG and try again."));
            return;
        }
        const auto reportUnreadable = [&platform, &file] {
            platform.messageBox(
                QStringLiteral("The signature file %1 could not be read: %2.")
                    .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()),
                {}, Platform::Buttons::Ok, Platform::Icon::Warning);
        };
        if (!file.open(QIODevice::ReadOnly))
            return reportUnreadable();
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return reportUnreadable();
        file.close();
        if (const auto edit = signEdit(doc.text(), caret, signatureFromFile(bytes, doc.lineEnd())))
            doc.writeBack(edit->text, edit->caret);
    });
}
