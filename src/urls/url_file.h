#pragma once

#include "core/data_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

// One link of a URL file: where it goes and the text a reader clicks.
struct UrlEntry {
    QString url;
    QString alias;
    bool operator==(const UrlEntry&) const = default;
};

// The entries of a URL file's decoded text. A line starting with ":" is a comment; otherwise the
// URL runs up to the first comma and the alias is the rest, further commas included. A line
// without a comma, an empty one too, is both URL and alias.
QList<UrlEntry> parseUrlFile(QStringView text);

// One entry as a URL file line: URL, comma, alias, CR LF. Nothing is quoted, so a URL holding a
// comma is split there when read back.
QString urlFileLine(const UrlEntry& entry);

// A whole URL file holding `entries` in order, in UTF-8.
QByteArray urlFileBytes(const QList<UrlEntry>& entries);

// The bytes of a URL file that held `old` once `entries` are added after its lines. The new
// lines take the old file's encoding, so the file still reads as one text, and an old last line
// without a line end is ended first rather than glued to the first new entry.
QByteArray appendedUrlFileBytes(const QByteArray& old, const QList<UrlEntry>& entries);

// A URL file read from disk.
struct UrlFileRead {
    enum class Status { Ok, NotFound, Failed };
    Status status = Status::Ok;
    QByteArray bytes;
    QString error; // the system's reason, when Failed
};

// The file when it is a regular file no larger than `limit` (a URL file by default: a page read
// for its links passes the document's limit).
UrlFileRead readUrlFileBytes(const QString& path, qint64 limit = ListFileBytes);

// Replaces the file at `path` by `bytes` as a whole: a failed write leaves the old file as it
// was. Returns the system's reason on failure, otherwise the empty string.
QString writeUrlFileBytes(const QString& path, const QByteArray& bytes);
