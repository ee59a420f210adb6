/*
 * Opens a path through openForReading's checks and hands the descriptor to a QFile; an empty
 * string means success.
 */
#include "files/regular_file.h"

#include <QFile>

QString openForReading(QFile& file, const QString& path) {
    OpenedForReading opened = openForReading(path);
    if (opened.status != OpenedForReading::Status::Ok)
        return opened.error;
    if (!file.open(opened.fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return file.errorString();
    opened.fd.release();
    return {};
}
