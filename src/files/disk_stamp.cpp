/*
 * Takes size, nanosecond modification time, device and inode from stat; an empty path or failed
 * stat gives the default, non-existent stamp.
 */
#include "files/disk_stamp.h"

#include <QFile>

#include <sys/stat.h>

DiskStamp DiskStamp::of(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}
