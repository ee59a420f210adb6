#pragma once

#include <QByteArray>
#include <QList>

#include <sys/types.h>

// How many bytes `pieces` hold together.
qint64 totalSize(const QList<QByteArray>& pieces);

// Writes all of `pieces` into `fd` from `offset` on. 0, or the errno of the write that failed.
int writeAll(int fd, const QList<QByteArray>& pieces, off_t offset);

// Copies `size` bytes of `from`, starting at `fromOffset`, into `to` at `toOffset`, or fewer when
// `from` ends sooner; `copied` tells how many. 0, or the errno of the call that failed.
int copyRange(int from, off_t fromOffset, int to, off_t toOffset, qint64 size, qint64& copied);
