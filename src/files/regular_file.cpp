#include "files/regular_file.h"

#include "core/large_pages.h"

#include <QFile>

#include <fcntl.h>

namespace {

// What stands at `info` is no document; the empty string when it may be one.
QString notADocument(const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        return systemReason(EISDIR);
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a regular file");
    return tooLargeReason(info.st_size);
}

} // namespace

QString tooLargeReason(qint64 size) {
    if (size <= MaxDocumentBytes)
        return {};
    return QStringLiteral("it is too large to edit (%1 bytes; the limit is %2)")
        .arg(size)
        .arg(MaxDocumentBytes);
}

OpenedForReading openForReading(const QString& path) {
    OpenedForReading result;
    const QByteArray native = nativePath(path);
    const auto fail = [&result](int error) {
        result.status = error == ENOENT || error == ENOTDIR ? OpenedForReading::Status::NotFound
                                                            : OpenedForReading::Status::Failed;
        result.error = systemReason(error);
        return std::move(result);
    };
    const auto refuse = [&result](const QString& reason) {
        result.status = OpenedForReading::Status::Failed;
        result.error = reason;
        result.fd.reset();
        return std::move(result);
    };
    if (::stat(native.constData(), &result.info) != 0)
        return fail(errno);
    if (const QString reason = notADocument(result.info); !reason.isEmpty())
        return refuse(reason);
    // Opening a FIFO for reading waits for a writer; without blocking it opens at once, and the
    // check below refuses it.
    result.fd = UniqueFd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!result.fd.valid())
        return fail(errno);
    if (::fstat(result.fd.get(), &result.info) != 0)
        return fail(errno);
    if (const QString reason = notADocument(result.info); !reason.isEmpty())
        return refuse(reason);
    const int flags = ::fcntl(result.fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(result.fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1)
        return fail(errno);
    return result;
}

QString openForReading(QFile& file, const QString& path) {
    OpenedForReading opened = openForReading(path);
    if (opened.status != OpenedForReading::Status::Ok)
        return opened.error;
    if (!file.open(opened.fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return file.errorString();
    opened.fd.release();
    return {};
}

// One read, tried again when a signal interrupts it; -1 with `reason` set when it fails.
ssize_t readSome(int fd, char* data, qint64 size, QString& reason) {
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

QString readWhole(const OpenedForReading& opened, QByteArray& bytes) {
    bytes.resize(opened.info.st_size);
    adviseLargePages(bytes.data(), bytes.size());
    qint64 got = 0;
    QString reason;
    for (;;) {
        if (got == bytes.size()) {
            // The file may have grown since it was measured: look for more before ending.
            char next = 0;
            const ssize_t n = readSome(opened.fd.get(), &next, 1, reason);
            if (n < 0) {
                bytes.clear();
                return reason;
            }
            if (n == 0)
                break;
            if (const QString tooLarge = tooLargeReason(got + 1); !tooLarge.isEmpty()) {
                bytes.clear();
                return tooLarge;
            }
            bytes.append(next);
            ++got;
            bytes.resize(std::min(got + std::max<qint64>(got, 64 * 1024), MaxDocumentBytes + 1));
            continue;
        }
        const ssize_t n = readSome(opened.fd.get(), bytes.data() + got,
                                   std::min<qint64>(bytes.size() - got, 1 << 30), reason);
        if (n < 0) {
            bytes.clear();
            return reason;
        }
        if (n == 0)
            break; // shorter than it was
        got += n;
    }
    bytes.resize(got);
    if (const QString reason = tooLargeReason(got); !reason.isEmpty()) {
        bytes.clear();
        return reason;
    }
    return {};
}
