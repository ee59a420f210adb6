#pragma once

#include <QString>

// What a file on disk was when the program last read or wrote it, to tell when another program
// has changed it since: its size, its modification time and which file it is.
struct DiskStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const DiskStamp&) const = default;

    static DiskStamp of(const QString& path);
};
