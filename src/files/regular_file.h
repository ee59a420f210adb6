#pragma once

#include "core/data_file.h"
#include "core/document.h"

#include <QByteArray>
#include <QString>

class QFile;

// Documents are read through the program's one reader (core/data_file.h) under the document's
// limit: the largest text the text control can hold, whose positions, and the UTF-16 offsets
// the program keeps, are int.
inline constexpr qint64 MaxDocumentBytes = MaxTextBytes;

// Why a text of `size` bytes cannot be edited; the empty string when it can.
inline QString tooLargeReason(qint64 size) {
    return tooLargeReason(size, MaxDocumentBytes);
}

using OpenedForReading = OpenedDataFile;

// Opens `path` for reading when it is a regular file small enough to edit (see openDataFile).
inline OpenedForReading openForReading(const QString& path) {
    return openDataFile(path, MaxDocumentBytes);
}
// The same into `file`, which then reads from the start. The reason on failure, otherwise the
// empty string.
QString openForReading(QFile& file, const QString& path);

// Everything from the start of the opened file to its end into `bytes`. The reason on failure,
// otherwise the empty string.
inline QString readWhole(const OpenedForReading& opened, QByteArray& bytes) {
    return readOpened(opened, bytes);
}
