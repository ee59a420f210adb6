#pragma once

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

// The files this process has mapped, as /proc/self/maps lists them.
inline QByteArray mappedFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll();
}

// Whether this process has mapped a Qt plugin of `kind` ("imageformats", "iconengines"): a
// plugin stays loaded once loaded, so this tells whether anything so far loaded one.
inline bool pluginLoaded(const char* kind) {
    return mappedFiles().contains('/' + QByteArray(kind) + '/');
}

// Whether this process has mapped the library file `fileName` (one of the program's modules).
inline bool libraryLoaded(const char* fileName) {
    return mappedFiles().contains('/' + QByteArray(fileName) + '\n');
}
