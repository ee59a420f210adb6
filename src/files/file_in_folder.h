#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

// Puts a new file with `permissions` under `name` in the folder open as `folder`, in place of
// whatever had that name there. Everything happens relative to the open folder, so a folder
// swapped for another meanwhile is not written into; the content goes into a file made new for
// it (never one that was there already, nor through a link) that takes the name only once it
// is complete. Returns the reason on failure, otherwise the empty string.
QString replaceInFolder(int folder, const QString& name, const QList<QByteArray>& pieces,
                        mode_t permissions);
