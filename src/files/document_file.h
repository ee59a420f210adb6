#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

// How a document's text is stored on disk, so that it goes back to disk the way it came.
struct FileFormat {
    enum class Encoding { Utf8, Windows1252 };
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    // LineEnd: the convention of the document's first line end; what Return types.
    QString lineEnd = QStringLiteral("\r\n");
    // The line end that ends the file after the text.
    QString finalLineEnd = QStringLiteral("\r\n");
};

struct DecodedDocument {
    QString text;
    FileFormat format;
};

struct DecodedBytes {
    QByteArray text; // UTF-8
    FileFormat format;
};

// A document file is the text followed by one line end. UTF-8 when the bytes are valid UTF-8
// (a byte order mark is kept for the way back), otherwise Windows-1252. Exactly one final
// line end (CR LF, LF or CR) is dropped, so encoding the result gives the same bytes again.
DecodedDocument decodeDocument(const QByteArray& bytes);
// The same with the text left as UTF-8, which for a UTF-8 file is the file's own bytes.
DecodedBytes decodeDocumentBytes(QByteArray bytes);

// The text and the final line end in the document's encoding. A character Windows-1252 has no
// byte for is written as an HTML character reference ("&#8594;"), so nothing is lost.
QByteArray encodeDocument(const QString& text, const FileFormat& format);
// The same from UTF-8 text in pieces, as pieces to write one after the other, so a large text is
// not copied once more to join them.
QList<QByteArray> encodeDocumentPieces(const QList<QByteArray>& text, const FileFormat& format);

// The backup's name: a three-letter extension of the file name becomes ".bak"; any other
// name gets ".bak" appended.
QString backupPath(const QString& path);

// LastModifiedStamp: the date in the "d mmmm, yyyy" form with the locale's month names.
QString stampDate(const QDate& date, const QLocale& locale = QLocale());
// Puts `date` between the first "<mod>" and the first "</mod>" after it (tags in any letter
// case); a text without such a pair comes back unchanged.
QString refreshStamp(const QString& buffer, const QString& date);
// The same as pieces that view `text` (which must outlive them) around the new date.
QList<QByteArray> stampedPieces(const QByteArray& text, const QString& date);

struct FileRead {
    enum class Status { Ok, NotFound, Failed };
    Status status = Status::Ok;
    QByteArray bytes;
    QString error; // the system's reason when Failed
};

// The whole file.
FileRead readFileBytes(const QString& path);
// Replaces the file through QSaveFile, so the old file stays whole until the new one is
// complete. Returns the system's reason on failure, otherwise the empty string.
QString writeFileBytes(const QString& path, const QByteArray& bytes);
QString writeFileBytes(const QString& path, const QList<QByteArray>& pieces);
