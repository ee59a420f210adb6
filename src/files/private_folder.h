#pragma once

#include "files/posix_file.h"

#include <QString>
#include <QStringList>

// A folder the program keeps for itself (the preview copy, the save journal, a browser profile):
// another user must neither read what is put there nor swap it before it is used.
struct PrivateFolder {
    UniqueFd fd;   // the folder, open; files go in relative to it
    QString path;  // for messages and for programs handed a path
    QString error; // why it was refused, when fd is not valid

    bool ok() const { return fd.valid(); }
};

// Opens `base`/`parts`..., making each part that is absent (owner-only). `base` is the user's own
// cache or state folder and may itself be a link; each part is refused unless it is a real folder
// (not a symbolic link) of this user that no one else may write to, and the last one unless no one
// else may enter it at all. A part is looked at after it is made, through the open folder above it,
// so nothing can be swapped in between the look and the use.
PrivateFolder openPrivateFolder(const QString& base, const QStringList& parts);

// The user's folder for the program's state: $XDG_STATE_HOME when it is an absolute path,
// otherwise ~/.local/state.
QString userStateBase();
// The user's cache folder, as Qt finds it ($XDG_CACHE_HOME or ~/.cache).
QString userCacheBase();
