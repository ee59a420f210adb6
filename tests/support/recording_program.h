#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// A stand-in for a browser or a viewer: a script that writes down the arguments it was given,
// so a test sees exactly what reached the program. Wait for it with QTRY_VERIFY(ran()).
class RecordingProgram {
  public:
    // Makes the script `name` in `folder` (which must not hold a single quote).
    RecordingProgram(const QString& folder, const QString& name)
        : path_(folder + QLatin1Char('/') + name), output_(folder + QStringLiteral("/arguments")) {
        QFile script(path_);
        if (!script.open(QIODevice::WriteOnly))
            qFatal("cannot make %s", qPrintable(path_));
        // Written aside and then renamed, so the list is never seen half written.
        script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done "
                                    "> '%1.part' && mv '%1.part' '%1'\n")
                         .arg(output_)
                         .toUtf8());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    const QString& path() const { return path_; }
    bool ran() const { return QFile::exists(output_); }
    QStringList arguments() const {
        QFile file(output_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList arguments;
        for (const QByteArray& argument : file.readAll().split('\0'))
            arguments << QString::fromUtf8(argument);
        arguments.removeLast(); // after the last one's end
        return arguments;
    }

  private:
    QString path_;
    QString output_;
};
