#pragma once

#include "core/posix_file.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// Every file the program reads, a document or a file of its own data, is read here: what is
// finally opened must be a regular file (a link is followed), it is opened without waiting (a
// FIFO never holds the window up), and it may be no larger than a limit fit for what it is, so
// no file can fill the memory and end the program with unsaved work.

// A file of a few lines or a few kilobytes: the symbol table, the signature, the settings.
inline constexpr qint64 SmallDataFileBytes = qint64(1) << 20;
// A list the user keeps adding to: the user's tools, a URL file.
inline constexpr qint64 ListFileBytes = qint64(16) << 20;
// A text to edit (a document, a template, a file to import) keeps the document's limit,
// MaxTextBytes from core/document.h.

// Why a file of `size` bytes is refused under `limit`; the empty string when it is not.
QString tooLargeReason(qint64 size, qint64 limit);
// Why a file was refused that the memory could not hold, read or decoded.
QString outOfMemoryReason();

struct OpenedDataFile {
    enum class Status { Ok, NotFound, Failed };
    Status status = Status::Ok;
    UniqueFd fd;         // blocking again once it is known to be a regular file
    struct stat info {}; // of what was opened
    qint64 limit = 0;
    QString error; // why, when not Ok
};

// Opens `path` when it is a regular file no larger than `limit`. Anything else (a folder, a
// FIFO, a device) is refused before a byte is read; a FIFO put in the file's place between the
// look and the open is refused as well rather than waited on.
OpenedDataFile openDataFile(const QString& path, qint64 limit);

// Everything from the start of the opened file to its end into `bytes`, which are empty on
// failure. A file that grows past its limit while it is read is refused, and so is one that
// does not fit in memory. The reason on failure, otherwise the empty string.
QString readOpened(const OpenedDataFile& opened, QByteArray& bytes);

struct DataFileRead {
    enum class Status { Ok, NotFound, Failed };
    Status status = Status::Ok;
    QByteArray bytes;
    QString error; // why, when Failed
};

// Opens and reads the whole file as above. A path in the program's resources (":/...") is read
// from there, under the same limit.
DataFileRead readDataFile(const QString& path, qint64 limit);
