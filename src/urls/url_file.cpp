/*
 * Reads and writes URL files, one "url,alias" line per entry, skipping lines that start with ":".
 * Entries are parsed from decoded text, and written either as a fresh UTF-8 file or appended in
 * the old file's encoding. Disk access goes through the shared data-file reader and whole-file
 * writer, with the reader's status mapped to the URL file's own three.
 */
#include "urls/url_file.h"

#include "core/data_file.h"
#include "core/text_encoding.h"
#include "core/text_helpers.h"
#include "core/whole_file.h"

QList<UrlEntry> parseUrlFile(QStringView text) {
    QList<UrlEntry> entries;
    for (const QStringView line : splitLines(text)) {
        if (line.startsWith(u':'))
            continue;
        const qsizetype comma = line.indexOf(u',');
        if (comma < 0)
            entries << UrlEntry{line.toString(), line.toString()};
        else
            entries << UrlEntry{line.first(comma).toString(), line.sliced(comma + 1).toString()};
    }
    return entries;
}

QString urlFileLine(const UrlEntry& entry) {
    return entry.url + u',' + entry.alias + QStringLiteral("\r\n");
}

namespace {

QString linesOf(const QList<UrlEntry>& entries) {
    QString lines;
    for (const UrlEntry& entry : entries)
        lines += urlFileLine(entry);
    return lines;
}

} // namespace

QByteArray urlFileBytes(const QList<UrlEntry>& entries) {
    return linesOf(entries).toUtf8();
}

QByteArray appendedUrlFileBytes(const QByteArray& old, const QList<UrlEntry>& entries) {
    QString lines = linesOf(entries);
    // With no entries, `old` comes back unchanged, even when its last line has no line end.
    if (lines.isEmpty())
        return old;
    // Example: old "x,y" and one entry {a, b} give "x,y\r\na,b\r\n"; an old file ending in "\r" or
    // "\n" gets no extra line end.
    if (!old.isEmpty() && !old.endsWith('\n') && !old.endsWith('\r'))
        lines.prepend(QStringLiteral("\r\n"));
    // A file that is not UTF-8 reads as Windows-1252: UTF-8 lines after it would read back
    // as mangled characters.
    const bool utf8 = QByteArrayView(old).isValidUtf8();
    return old + (utf8 ? lines.toUtf8() : toWindows1252(lines));
}

UrlFileRead readUrlFileBytes(const QString& path, qint64 limit) {
    DataFileRead file = readDataFile(path, limit);
    UrlFileRead read;
    // Any reader status other than Ok and NotFound becomes Failed, and the reader's error text is
    // kept for the message.
    read.status = file.status == DataFileRead::Status::Ok         ? UrlFileRead::Status::Ok
                  : file.status == DataFileRead::Status::NotFound ? UrlFileRead::Status::NotFound
                                                                  : UrlFileRead::Status::Failed;
    read.bytes = std::move(file.bytes);
    read.error = file.error;
    return read;
}

QString writeUrlFileBytes(const QString& path, const QByteArray& bytes) {
    return writeWholeFile(path, bytes);
}
