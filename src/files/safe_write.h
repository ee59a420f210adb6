#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

// Saves `pieces`, one after the other, as the content of the file at `path`, following the
// symbolic links `path` names. Everything else about an existing file stays as it was: its
// permission bits, owner and group, extended attributes (its ACL among them) and every other
// name it has. A new file is written beside the old one and takes its place only when complete;
// where that cannot keep what the file was (a file with more names than one, a folder where no
// new file can be made, an owner the program may not give), the file is written in place, with
// its old content kept aside to be put back if the write fails. Returns the reason on failure,
// otherwise the empty string.
QString saveFileContent(const QString& path, const QList<QByteArray>& pieces);

// Puts a new file with `permissions` under the name `path`, in place of whatever had that name:
// a symbolic link is replaced itself, never written through, and another name of the same file
// is not touched. Returns the reason on failure, otherwise the empty string.
QString replaceName(const QString& path, const QList<QByteArray>& pieces, mode_t permissions);
