#pragma once

#include <QByteArray>
#include <QString>

// The start of the name of a temporary the program makes beside `target` (a page, a backup): a
// hidden name, "." + the file's name + ".tagsmith-", followed by a random part.
QByteArray temporaryPrefix(const QByteArray& target);

// Removes, from the folder open as `folder`, the files named `prefix`, a random part and `suffix`
// that a run which ended before it was through left behind: files of this user, locked by no
// writer (see locked_file.h). What cannot be proven left behind stays. The number removed.
int removeStaleFiles(int folder, const QByteArray& prefix, const QByteArray& suffix);

// Removes the temporaries left behind beside the file `target` (taken as it is, not followed).
int removeStaleTemporariesOf(const QByteArray& target);
// The same for the page at `path`, following the symbolic links it names, as a save does.
int removeStaleTemporaries(const QString& path);
