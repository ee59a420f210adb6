#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>

// Bytes written as a literal, NUL bytes included.
template <std::size_t N> QByteArray bytes(const char (&literal)[N]) {
    return QByteArray(literal, N - 1);
}

// Writes the whole file; false when it could not be.
[[nodiscard]] inline bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

// Writes `name` in `dir` and gives its path; a fixture that cannot be written ends the test run.
inline QString fixtureFile(const QTemporaryDir& dir, const QString& name,
                           const QByteArray& content) {
    const QString path = dir.filePath(name);
    if (!writeFile(path, content))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The whole file, or "<unreadable>".
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
