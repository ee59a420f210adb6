#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

// Saves `pieces`, one after the other, as the content of the file at `path`, following the
// symbolic links `path` names. Everything else about an existing file stays as it was: its
// permission bits, owner and group, extended attributes (its ACL among them) and every other
// name it has. A new file is written beside the old one (a hidden ".<name>.tagsmith-<random>",
// locked while it is written) and takes its place only when complete; where that cannot keep
// what the file was (a file with more names than one, a folder where no new file can be made, an
// owner the program may not give), the file is written in place, after its old content and the
// new one are synced into a save journal (save_journal.h) that puts the old content back if the
// write fails and makes the file whole at the next start if the program never finishes it.
// Temporaries beside the file that earlier runs left behind are removed first
// (stale_temporaries.h). Returns the reason on failure, otherwise the empty string.
QString saveFileContent(const QString& path, const QList<QByteArray>& pieces);

// Puts a new file with `permissions` under the name `path`, in place of whatever had that name:
// a symbolic link is replaced itself, never written through, and another name of the same file
// is not touched. Returns the reason on failure, otherwise the empty string.
QString replaceName(const QString& path, const QList<QByteArray>& pieces, mode_t permissions);
