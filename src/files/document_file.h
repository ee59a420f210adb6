#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

// How a document's text is stored on disk, so that it goes back to disk the way it came.
struct FileFormat {
    enum class Encoding { Utf8, Windows1252, Utf16LE, Utf16BE, Utf32LE, Utf32BE };
    Encoding encoding = Encoding::Utf8;
    // Whether the file starts with a byte order mark. A UTF-16 or UTF-32 file always does (that
    // is how it is recognised); a Windows-1252 one does when its bytes after a UTF-8 mark are not
    // UTF-8, and keeps the mark as it was.
    bool byteOrderMark = false;
    // LineEnd: the convention of the document's first line end; what Return types.
    QString lineEnd = QStringLiteral("\r\n");
    // The line end that ends the file after the text; empty for a file that ends without one.
    QString finalLineEnd = QStringLiteral("\r\n");
    // A file read as Windows-1252 because it is not UTF-8: the line (from 1) of its first byte
    // that is not, for the user to find it. 0 otherwise.
    qint64 notUtf8Line = 0;
};

struct DecodedDocument {
    QString text;
    FileFormat format;
};

struct DecodedBytes {
    QByteArray text; // UTF-8
    FileFormat format;
};

// A document file is the text followed by at most one line end. UTF-16 or UTF-32 when it starts
// with their byte order mark and the rest is valid in that form; otherwise UTF-8 when the bytes
// are valid UTF-8 (a byte order mark is kept for the way back), otherwise Windows-1252. Exactly
// one final line end (CR LF, LF or CR) is dropped, so encoding the result gives the same bytes
// again.
DecodedDocument decodeDocument(const QByteArray& bytes);
// The same with the text left as UTF-8, which for a UTF-8 file is the file's own bytes.
DecodedBytes decodeDocumentBytes(QByteArray bytes);
// The same for a file that was read to be edited: the reason when its text cannot be (too large
// once decoded, as Windows-1252 bytes grow, or memory ran out decoding it), otherwise the empty
// string, with the text in `decoded`.
QString decodeForEditing(QByteArray bytes, DecodedBytes& decoded);

// The text and the final line end in the document's encoding, after its byte order mark. A
// character Windows-1252 has no byte for is written as an HTML character reference ("&#8594;"), so
// nothing is lost.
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
    QString error; // the reason when Failed
    // Which file was read, and its permission bits.
    quint64 device = 0;
    quint64 inode = 0;
    uint permissions = 0;
};

// The whole file, when it is a regular file small enough to edit; anything else (a FIFO, a
// device, a folder) is refused before it is read.
FileRead readFileBytes(const QString& path);
// Saves the file so that nothing is lost whichever way it ends, and so that it keeps what it
// was besides its content (see saveFileContent). Returns the reason on failure, otherwise the
// empty string.
QString writeFileBytes(const QString& path, const QByteArray& bytes);
QString writeFileBytes(const QString& path, const QList<QByteArray>& pieces);
// Writes the file `original` read as it was to `backup`, with its permission bits, replacing
// whatever had that name (a symbolic link is replaced, not written through). Nothing is written
// when `backup` names the file that was read. Returns the reason on failure, otherwise the
// empty string.
QString writeBackupCopy(const QString& backup, const FileRead& original);
