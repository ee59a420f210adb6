/*
 * Reads a whole file into memory under a size limit, refusing anything that is not a regular file.
 * openDataFile checks the path with stat, opens it without blocking, checks the descriptor again
 * with fstat, and only then makes it blocking; readOpened reads from that descriptor through
 * readAll and turns a failed allocation into a reason. readDataFile chains the two, except for
 * ":/" resource paths, which QFile reads in readResource. Failures come back as readable reasons,
 * and the empty string means success.
 */
#include "core/data_file.h"

#include "core/document.h"
#include "core/large_pages.h"

#include <QFile>

#include <fcntl.h>
#include <new>

namespace {

// Gives the limit in MiB when it is a whole number of them: 16 << 20 gives "16 MiB", while 1048577
// stays "1048577 bytes".
QString limitText(qint64 limit) {
    constexpr qint64 mebibyte = qint64(1) << 20;
    if (limit % mebibyte == 0)
        return QStringLiteral("%1 MiB").arg(limit / mebibyte);
    return QStringLiteral("%1 bytes").arg(limit);
}

// What stands at `info` cannot be read as a file; the empty string when it can.
QString notReadable(const struct stat& info, qint64 limit) {
    // A folder gets the system's own EISDIR text, and anything else that is not regular (FIFO,
    // device, socket) gets a fixed phrase. Only a regular file reaches the size check, and that
    // check uses st_size as measured at this moment.
    if (S_ISDIR(info.st_mode))
        return systemReason(EISDIR);
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a regular file");
    return tooLargeReason(info.st_size, limit);
}

// One read, tried again when a signal interrupts it; -1 with `reason` set when it fails.
ssize_t readSome(int fd, char* data, qint64 size, QString& reason) {
    // A return of 0 means end of file. Only EINTR is retried; any other error ends the read with
    // the system's reason.
    for (;;) {
        const ssize_t n = ::read(fd, data, static_cast<size_t>(size));
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            reason = systemReason(errno);
            return -1;
        }
    }
}

QString readAll(const OpenedDataFile& opened, QByteArray& bytes) {
    const qint64 limit = opened.limit;
    // openDataFile has already refused an st_size above the limit, so the first buffer is never
    // larger than the limit. A file whose st_size is 0 is read entirely through the one-byte
    // probes below.
    bytes.resize(opened.info.st_size);
    adviseLargePages(bytes.data(), bytes.size());
    qint64 got = 0;
    QString reason;
    for (;;) {
        if (got == bytes.size()) {
            // The file may have grown since it was measured: look for more before ending.
            char next = 0;
            const ssize_t n = readSome(opened.fd.get(), &next, 1, reason);
            if (n < 0)
                return reason;
            if (n == 0)
                break;
            if (const QString tooLarge = tooLargeReason(got + 1, limit); !tooLarge.isEmpty())
                return tooLarge;
            bytes.append(next);
            ++got;
            // Grows the buffer by at least 64 KiB, or doubles it once it is larger, but never past
            // limit + 1. Example: a file measured at 100 bytes that has grown gives got = 101 and
            // a new size of min(101 + 65536, limit + 1).
            bytes.resize(std::min(got + std::max<qint64>(got, 64 * 1024), limit + 1));
            continue;
        }
        // Each call asks for at most 1 GiB, whatever remains to fill.
        const ssize_t n = readSome(opened.fd.get(), bytes.data() + got,
                                   std::min<qint64>(bytes.size() - got, 1 << 30), reason);
        if (n < 0)
            return reason;
        if (n == 0)
            break; // shorter than it was
        got += n;
    }
    // The final check catches a file that ended at exactly limit + 1 bytes after the buffer grew.
    bytes.resize(got);
    return tooLargeReason(got, limit);
}

// Resources are checked by size before they are opened, as files are. On any error the bytes are
// cleared, so a Failed read never carries partial data.
DataFileRead readResource(const QString& path, qint64 limit) {
    DataFileRead read;
    QFile file(path);
    if (!file.exists()) {
        read.status = DataFileRead::Status::NotFound;
        read.error = systemReason(ENOENT);
        return read;
    }
    read.error = tooLargeReason(file.size(), limit);
    if (read.error.isEmpty() && !file.open(QIODevice::ReadOnly))
        read.error = file.errorString();
    if (read.error.isEmpty()) {
        try {
            read.bytes = file.readAll();
        } catch (const std::bad_alloc&) {
            read.error = outOfMemoryReason();
        }
    }
    if (!read.error.isEmpty()) {
        read.status = DataFileRead::Status::Failed;
        read.bytes.clear();
    }
    return read;
}

} // namespace

QString outOfMemoryReason() {
    return QStringLiteral("there is not enough memory to read it");
}

// A limit of MaxTextBytes or more is printed as a raw number; smaller limits go through limitText.
// Example: size 2000000 with limit 1 << 20 gives "it is too large (2000000 bytes; the limit for
// this file is 1 MiB)".
QString tooLargeReason(qint64 size, qint64 limit) {
    if (size <= limit)
        return {};
    // A text to edit is held by the text control, whose positions are int.
    if (limit >= MaxTextBytes)
        return QStringLiteral("it is too large to edit (%1 bytes; the limit is %2)")
            .arg(size)
            .arg(limit);
    return QStringLiteral("it is too large (%1 bytes; the limit for this file is %2)")
        .arg(size)
        .arg(limitText(limit));
}

OpenedDataFile openDataFile(const QString& path, qint64 limit) {
    OpenedDataFile result;
    result.limit = limit;
    const QByteArray native = nativePath(path);
    // ENOENT and ENOTDIR both mean the path leads nowhere, so both give NotFound. Both lambdas
    // reset the descriptor, so a failed result never holds one open.
    const auto fail = [&result](int error) {
        result.status = error == ENOENT || error == ENOTDIR ? OpenedDataFile::Status::NotFound
                                                            : OpenedDataFile::Status::Failed;
        result.error = systemReason(error);
        result.fd.reset();
        return std::move(result);
    };
    const auto refuse = [&result](const QString& reason) {
        result.status = OpenedDataFile::Status::Failed;
        result.error = reason;
        result.fd.reset();
        return std::move(result);
    };
    // A look first, so that a device is never opened at all (opening some has effects).
    if (::stat(native.constData(), &result.info) != 0)
        return fail(errno);
    if (const QString reason = notReadable(result.info, limit); !reason.isEmpty())
        return refuse(reason);
    // Opening a FIFO for reading waits for a writer; without blocking it opens at once, and the
    // check below refuses it.
    result.fd = UniqueFd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!result.fd.valid())
        return fail(errno);
    // Checking the descriptor itself catches a file swapped in between the stat above and the
    // open.
    if (::fstat(result.fd.get(), &result.info) != 0)
        return fail(errno);
    if (const QString reason = notReadable(result.info, limit); !reason.isEmpty())
        return refuse(reason);
    // Clears O_NONBLOCK once the file is known to be regular, so the reads in readAll block as
    // usual.
    const int flags = ::fcntl(result.fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(result.fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1)
        return fail(errno);
    return result;
}

QString readOpened(const OpenedDataFile& opened, QByteArray& bytes) {
    QString reason;
    try {
        reason = readAll(opened, bytes);
    } catch (const std::bad_alloc&) {
        reason = outOfMemoryReason();
    }
    // On failure the bytes are replaced by an empty array rather than left partly filled.
    if (!reason.isEmpty())
        bytes = QByteArray();
    return reason;
}

DataFileRead readDataFile(const QString& path, qint64 limit) {
    if (path.startsWith(QLatin1String(":/")))
        return readResource(path, limit);
    DataFileRead read;
    const OpenedDataFile opened = openDataFile(path, limit);
    read.error = opened.error;
    if (opened.status == OpenedDataFile::Status::NotFound) {
        read.status = DataFileRead::Status::NotFound;
        return read;
    }
    // Reads only when the open succeeded; a Failed open keeps the reason it gave.
    if (opened.status == OpenedDataFile::Status::Ok)
        read.error = readOpened(opened, read.bytes);
    if (!read.error.isEmpty())
        read.status = DataFileRead::Status::Failed;
    return read;
}
