#include "files/document_file.h"

#include "core/text_encoding.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <cstring>

namespace {

QString firstLineEnd(QByteArrayView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            return QStringLiteral("\n");
        if (text[i] == '\r')
            return i + 1 < text.size() && text[i + 1] == '\n' ? QStringLiteral("\r\n")
                                                              : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

// Where `needle` (ASCII, lower case) first stands in `text` at or after `from`, letter case
// ignored; -1 when nowhere.
qsizetype indexOfNoCase(QByteArrayView text, QByteArrayView needle, qsizetype from) {
    for (qsizetype i = from; i + needle.size() <= text.size(); ++i) {
        const char* at = static_cast<const char*>(
            std::memchr(text.data() + i, needle[0], text.size() - i - needle.size() + 1));
        if (!at)
            return -1;
        i = at - text.data();
        if (QByteArrayView(at, needle.size()).compare(needle, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const QByteArray utf8Bom("\xEF\xBB\xBF");

} // namespace

DecodedBytes decodeDocumentBytes(QByteArray bytes) {
    DecodedBytes result;
    FileFormat& format = result.format;
    if (bytes.startsWith(utf8Bom)) {
        format.byteOrderMark = true;
        bytes.remove(0, utf8Bom.size());
    }
    if (!QByteArrayView(bytes).isValidUtf8()) {
        format.encoding = FileFormat::Encoding::Windows1252;
        bytes = fromWindows1252(bytes).toUtf8();
    }
    format.lineEnd = firstLineEnd(bytes);
    if (bytes.endsWith("\r\n"))
        format.finalLineEnd = QStringLiteral("\r\n");
    else if (bytes.endsWith('\n'))
        format.finalLineEnd = QStringLiteral("\n");
    else if (bytes.endsWith('\r'))
        format.finalLineEnd = QStringLiteral("\r");
    else
        format.finalLineEnd = format.lineEnd;
    if (bytes.endsWith(format.finalLineEnd.toLatin1()))
        bytes.chop(format.finalLineEnd.size());
    result.text = std::move(bytes);
    return result;
}

DecodedDocument decodeDocument(const QByteArray& bytes) {
    DecodedBytes decoded = decodeDocumentBytes(bytes);
    return {QString::fromUtf8(decoded.text), decoded.format};
}

QList<QByteArray> encodeDocumentPieces(const QList<QByteArray>& text, const FileFormat& format) {
    if (format.encoding == FileFormat::Encoding::Windows1252)
        return {toWindows1252(QString::fromUtf8(text.join()) + format.finalLineEnd)};
    QList<QByteArray> pieces;
    if (format.byteOrderMark)
        pieces << utf8Bom;
    pieces << text << format.finalLineEnd.toLatin1();
    return pieces;
}

QByteArray encodeDocument(const QString& text, const FileFormat& format) {
    return encodeDocumentPieces({text.toUtf8()}, format).join();
}

QString backupPath(const QString& path) {
    qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
#ifdef Q_OS_WIN
    nameStart = std::max(nameStart, path.lastIndexOf(QLatin1Char('\\')) + 1);
#endif
    const qsizetype dot = path.size() - 4;
    // The dot must belong to the file name and not start it (".abc" is a name, not a type).
    if (dot > nameStart && path[dot] == QLatin1Char('.'))
        return path.left(dot) + QStringLiteral(".bak");
    return path + QStringLiteral(".bak");
}

QString stampDate(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QStringLiteral("d MMMM, yyyy"));
}

QList<QByteArray> stampedPieces(const QByteArray& text, const QString& date) {
    const qsizetype p1 = indexOfNoCase(text, "<mod>", 0);
    const qsizetype contentStart = p1 + 5;
    const qsizetype p2 = p1 < 0 ? -1 : indexOfNoCase(text, "</mod>", contentStart);
    if (p2 < 0)
        return {text};
    // Views into `text`, not copies of it.
    return {QByteArray::fromRawData(text.constData(), contentStart), date.toUtf8(),
            QByteArray::fromRawData(text.constData() + p2, text.size() - p2)};
}

QString refreshStamp(const QString& buffer, const QString& date) {
    const QByteArray text = buffer.toUtf8();
    return QString::fromUtf8(stampedPieces(text, date).join());
}

FileRead readFileBytes(const QString& path) {
    FileRead result;
    if (!QFileInfo::exists(path)) {
        result.status = FileRead::Status::NotFound;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = FileRead::Status::Failed;
        result.error = file.errorString();
        return result;
    }
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = FileRead::Status::Failed;
        result.error = file.errorString();
        result.bytes.clear();
    }
    return result;
}

QString writeFileBytes(const QString& path, const QList<QByteArray>& pieces) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    for (const QByteArray& piece : pieces) {
        if (file.write(piece) != piece.size()) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString writeFileBytes(const QString& path, const QByteArray& bytes) {
    return writeFileBytes(path, QList<QByteArray>{bytes});
}
