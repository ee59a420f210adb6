#pragma once

#include "files/posix_file.h"

#include <QByteArray>

#include <sys/types.h>

// The program's own temporaries (a new file beside a page, a save journal) are locked by their
// writer for as long as it works on them: an open file description lock, which goes with the
// writer's last descriptor of the file, or with the writer itself however it ends. A file whose
// lock can be taken has no writer left; one whose lock cannot be taken, or where the file system
// keeps no locks, may still be in use.

// A new file made by this program alone in the folder open as `folder` (never an existing file or
// a link), named `prefix`, a random part and `suffix`, open with `access` (O_WRONLY or O_RDWR)
// and locked for writing. The name is looked at again once the lock is held, so no one who
// removes files left behind can have taken it in between.
struct NewLockedFile {
    UniqueFd fd;
    QByteArray name;
    int error = 0; // errno when fd is not valid
};
NewLockedFile makeLockedFile(int folder, const QByteArray& prefix, const QByteArray& suffix,
                             int access, mode_t mode);

// The random part of such a name: this many characters, each a digit or a lower-case letter.
inline constexpr int RandomPartLength = 13;
bool isRandomPart(const QByteArray& text);

enum class WriteLock { Held, InUse, Unsupported };
// Locks the file open for writing as `fd` for this writer alone.
WriteLock lockForWriting(int fd);
// Whether no writer holds the file open as `fd`: true only when a shared lock could be taken,
// which then stays until `fd` is closed.
bool holdsNoWriter(int fd);
