#pragma once

#include <QByteArray>

// The folder part of a path as the system calls take it ("." for a bare name, "/" at the root).
QByteArray folderOf(const QByteArray& path);
// The last part of a path.
QByteArray nameOf(const QByteArray& path);

// The file `path` leads to through the symbolic links it names; a link to nowhere leads to the
// file it names, which a save then makes. `error` is the errno that stopped the walk (ELOOP
// after as many links as the system itself follows).
struct Followed {
    QByteArray path;
    int error = 0;
};
Followed followLinks(QByteArray path);
