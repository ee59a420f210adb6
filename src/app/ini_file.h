#pragma once

#include "app/ini_text.h"
#include "core/data_file.h"

#include <QString>

// The largest INI file of the program's own it reads: far beyond any it writes, far below what
// would hold the start-up up.
inline constexpr qint64 MaxIniFileBytes = SmallDataFileBytes;

// What reading one of the program's INI files found.
struct IniRead {
    enum class Status { Absent, Read, Unreadable };
    Status status = Status::Absent;
    IniText text;    // empty unless Read
    QString problem; // why it is Unreadable: the system's reason, or the line that is not INI
};

// Reads `path` through the program's one reader (core/data_file.h): only a regular file of at
// most MaxIniFileBytes; anything else in its place (a folder, a FIFO, a device) is refused
// without waiting on it.
IniRead readIniFile(const QString& path);

// Writes `text` whole in place of `path` (the old file stays until the new one is complete),
// making its folder first. The reason when it could not, otherwise the empty string.
QString writeIniFile(const QString& path, const IniText& text);
