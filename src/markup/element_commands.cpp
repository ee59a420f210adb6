#include "markup/element_commands.h"

#include "app/document.h"
#include "app/main_window.h"
#include "app/platform.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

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

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
const char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : byte);
    }
    return text;
}

bool isBodyEndTag(const QString& text, qsizetype at) {
    static const char tag[] = "</body";
    if (at + 6 > text.size())
        return false;
    for (int i = 0; i < 6; ++i) {
        const char16_t c = text[at + i].unicode();
        const char16_t lower = (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c;
        if (lower != static_cast<char16_t>(tag[i]))
            return false;
    }
    return true;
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
