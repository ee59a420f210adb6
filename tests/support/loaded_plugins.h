#pragma once

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

// Whether this process has mapped a Qt plugin of `kind` ("imageformats", "iconengines"): a
// plugin stays loaded once loaded, so this tells whether anything so far loaded one.
inline bool pluginLoaded(const char* kind) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains('/' + QByteArray(kind) + '/');
}

// Whether this process has mapped the library file `fileName` (one of the program's modules).
inline bool libraryLoaded(const char* fileName) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains('/' + QByteArray(fileName) + '\n');
}
