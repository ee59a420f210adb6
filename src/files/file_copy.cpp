/*
 * Positioned byte copying on file descriptors: writeAll lays a list of buffers end to end at a
 * file offset with pwrite, and copyRange moves a span from one descriptor to another through a 1
 * MiB buffer, handing each chunk to writeAll. Neither call moves a descriptor's file position.
 * Both retry calls cut short by a signal (EINTR) and return any other failure as its errno.
 */
#include "files/file_copy.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

int writeAll(int fd, const QList<QByteArray>& pieces, off_t offset) {
    for (const QByteArray& piece : pieces) {
        const char* data = piece.constData();
        qint64 left = piece.size();
        while (left > 0) {
            // Each call asks for at most 1 GiB, and a short write only advances data, left and
            // offset, so a 3 GiB piece takes at least three calls.
            const ssize_t n = ::pwrite(fd, data, std::min<qint64>(left, 1 << 30), offset);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            data += n;
            left -= n;
            offset += n;
        }
    }
    return 0;
}

int copyRange(int from, off_t fromOffset, int to, off_t toOffset, qint64 size, qint64& copied) {
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    copied = 0;
    while (copied < size) {
        const ssize_t n =
            ::pread(from, buffer.data(), std::min<qint64>(buffer.size(), size - copied),
                    fromOffset + copied);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // At the end of the source the loop stops with copied below size and still returns 0, so a
        // caller compares copied with size itself.
        if (n == 0)
            break;
        if (const int error =
                writeAll(to, {QByteArray::fromRawData(buffer.constData(), n)}, toOffset + copied))
            return error;
        copied += n;
    }
    return 0;
}

qint64 totalSize(const QList<QByteArray>& pieces) {
    qint64 size = 0;
    for (const QByteArray& piece : pieces)
        size += piece.size();
    return size;
}
