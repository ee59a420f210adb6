/*
 * Reads the VmHWM line of /proc/self/status and converts its kB figure to bytes. It gives -1 when
 * the file or line is missing.
 */
#include "measure.h"

#include <QFile>

qint64 peakResidentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}
