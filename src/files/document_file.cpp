#include "files/document_file.h"

#include "core/data_file.h"
#include "core/text_encoding.h"
#include "core/text_helpers.h"
#include "files/regular_file.h"
#include "files/safe_write.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <sys/stat.h>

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

// UTF-8 text as it is: QString::fromUtf8 would drop a mark at the start, which here is a
// character of the text (the file's own mark never reaches the text).
QString fromUtf8Text(QByteArrayView text) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(text);
}

// The forms recognised by their byte order mark; UTF-32 LE first, as its mark starts with
// UTF-16 LE's.
struct MarkedForm {
    FileFormat::Encoding encoding;
    QStringConverter::Encoding converter;
    QByteArrayView mark;
};
constexpr std::array<MarkedForm, 4> markedForms = {{
    {FileFormat::Encoding::Utf32LE, QStringConverter::Utf32LE, QByteArrayView("\xFF\xFE\0\0", 4)},
    {FileFormat::Encoding::Utf32BE, QStringConverter::Utf32BE, QByteArrayView("\0\0\xFE\xFF", 4)},
    {FileFormat::Encoding::Utf16LE, QStringConverter::Utf16LE, QByteArrayView("\xFF\xFE", 2)},
    {FileFormat::Encoding::Utf16BE, QStringConverter::Utf16BE, QByteArrayView("\xFE\xFF", 2)},
}};

const MarkedForm* markedForm(FileFormat::Encoding encoding) {
    for (const MarkedForm& form : markedForms) {
        if (form.encoding == encoding)
            return &form;
    }
    return nullptr;
}

// The bytes after the mark are text in that form. A second mark is a character of the text, so
// neither way drops one at the start.
QString decodeMarked(const MarkedForm& form, QByteArrayView bytes) {
    QStringDecoder decoder(form.converter, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QByteArray encodeMarked(const MarkedForm& form, const QString& text) {
    QStringEncoder encoder(form.converter, QStringConverter::Flag::ConvertInitialBom);
    return encoder.encode(text);
}

// The text of a file with that form's mark as UTF-8, when it comes back to the same bytes.
std::optional<QByteArray> marked(const MarkedForm& form, QByteArrayView bytes) {
    const QByteArrayView body = bytes.sliced(form.mark.size());
    const QString text = decodeMarked(form, body);
    const QByteArray utf8 = text.toUtf8();
    if (QByteArrayView(encodeMarked(form, fromUtf8Text(utf8))) != body)
        return std::nullopt;
    return utf8;
}

// Where the first byte stands that is not part of a well-formed UTF-8 character (no overlong
// forms, no surrogates, nothing past U+10FFFF, as QUtf8 judges); the size when there is none.
qsizetype firstNotUtf8(QByteArrayView bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = b[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (i + length > size || b[i + 1] < low || b[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k) {
            if ((b[i + k] & 0xC0) != 0x80)
                return i;
        }
        i += length;
    }
    return size;
}

// The line (from 1) that holds the byte at `offset`; CR LF, LF and a lone CR each end a line.
qint64 lineOfByte(QByteArrayView bytes, qsizetype offset) {
    qint64 line = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

} // namespace

DecodedBytes decodeDocumentBytes(QByteArray bytes) {
    DecodedBytes result;
    FileFormat& format = result.format;
    bool decoded = false;
    for (const MarkedForm& form : markedForms) {
        if (!QByteArrayView(bytes).startsWith(form.mark))
            continue;
        // A mark followed by what is not text in that form is taken for Windows-1252 bytes.
        if (std::optional<QByteArray> utf8 = marked(form, bytes)) {
            format.encoding = form.encoding;
            format.byteOrderMark = true;
            bytes = std::move(*utf8);
            decoded = true;
        }
        break;
    }
    if (!decoded && bytes.startsWith(utf8ByteOrderMark)) {
        format.byteOrderMark = true;
        bytes.remove(0, utf8ByteOrderMark.size());
    }
    if (!decoded && !QByteArrayView(bytes).isValidUtf8()) {
        // Looked for only once the file is known not to be UTF-8: a UTF-8 file is not read again.
        format.notUtf8Line = lineOfByte(bytes, firstNotUtf8(bytes));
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
        format.finalLineEnd.clear();
    bytes.chop(format.finalLineEnd.size());
    result.text = std::move(bytes);
    return result;
}

QString decodeForEditing(QByteArray bytes, DecodedBytes& decoded) {
    try {
        decoded = decodeDocumentBytes(std::move(bytes));
        return tooLargeReason(decoded.text.size());
    } catch (const std::bad_alloc&) {
        // Nothing of the text being edited has been touched: it may hold unsaved work.
        return outOfMemoryReason();
    }
}

DecodedDocument decodeDocument(const QByteArray& bytes) {
    DecodedBytes decoded = decodeDocumentBytes(bytes);
    return {fromUtf8Text(decoded.text), decoded.format};
}

QList<QByteArray> encodeDocumentPieces(const QList<QByteArray>& text, const FileFormat& format) {
    if (const MarkedForm* form = markedForm(format.encoding))
        return {form->mark.toByteArray(),
                encodeMarked(*form, fromUtf8Text(text.join()) + format.finalLineEnd)};
    QList<QByteArray> pieces;
    if (format.byteOrderMark)
        pieces << utf8ByteOrderMark.toByteArray();
    if (format.encoding == FileFormat::Encoding::Windows1252)
        return pieces << toWindows1252(fromUtf8Text(text.join()) + format.finalLineEnd);
    pieces << text;
    if (!format.finalLineEnd.isEmpty())
        pieces << format.finalLineEnd.toLatin1();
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
    const qsizetype p1 = indexOfTag(text, QLatin1StringView("<mod>"));
    const qsizetype contentStart = p1 + 5;
    const qsizetype p2 = p1 < 0 ? -1 : indexOfTag(text, QLatin1StringView("</mod>"), contentStart);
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
    const OpenedForReading opened = openForReading(path);
    if (opened.status != OpenedForReading::Status::Ok) {
        result.status = opened.status == OpenedForReading::Status::NotFound
                            ? FileRead::Status::NotFound
                            : FileRead::Status::Failed;
        result.error = opened.error;
        return result;
    }
    result.device = opened.info.st_dev;
    result.inode = opened.info.st_ino;
    result.permissions = opened.info.st_mode & 0777;
    result.error = readWhole(opened, result.bytes);
    if (!result.error.isEmpty())
        result.status = FileRead::Status::Failed;
    return result;
}

QString writeFileBytes(const QString& path, const QList<QByteArray>& pieces) {
    return saveFileContent(path, pieces);
}

QString writeFileBytes(const QString& path, const QByteArray& bytes) {
    return writeFileBytes(path, QList<QByteArray>{bytes});
}

QString writeBackupCopy(const QString& backup, const FileRead& original) {
    // Opening a backup itself, or a file that also goes by its backup's name: that file is its
    // own copy already, and writing it again would only cut it off from its other name.
    struct stat existing {};
    if (::lstat(nativePath(backup).constData(), &existing) == 0 &&
        quint64(existing.st_dev) == original.device && quint64(existing.st_ino) == original.inode)
        return {};
    return replaceName(backup, {original.bytes}, original.permissions);
}
