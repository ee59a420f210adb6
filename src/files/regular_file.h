#pragma once

#include "core/document.h"

#include "files/posix_file.h"

#include <QByteArray>
#include <QString>

#include <limits>
#include <sys/stat.h>

class QFile;

// The largest document the text control can hold: its positions, and the UTF-16 offsets the
// program keeps, are int.
inline constexpr qint64 MaxDocumentBytes = MaxTextBytes;

// Why a text of `size` bytes cannot be edited; the empty string when it can.
QString tooLargeReason(qint64 size);

struct OpenedForReading {
    enum class Status { Ok, NotFound, Failed };
    Status status = Status::Ok;
    UniqueFd fd;
    struct stat info {};
    QString error; // why, when not Ok
};

// Opens `path` for reading when it is a regular file small enough to edit. Anything else (a
// folder, a FIFO, a device) is refused before a byte is read; a FIFO put in the file's place
// meanwhile is refused as well rather than waited on.
OpenedForReading openForReading(const QString& path);
// The same into `file`, which then reads from the start. The reason on failure, otherwise the
// empty string.
QString openForReading(QFile& file, const QString& path);

// Everything from the start of the opened file to its end into `bytes`. The reason on failure,
// otherwise the empty string.
QString readWhole(const OpenedForReading& opened, QByteArray& bytes);
