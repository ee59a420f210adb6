#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// Points the program's state folder ($XDG_STATE_HOME, where save journals go) into `folder`.
inline void pointStateInto(const QString& folder) {
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder + QStringLiteral("/state")));
}

// A temporary folder that holds the program's state while a test runs, so that a test never
// touches the real user's.
class StateSandbox {
  public:
    StateSandbox() { pointStateInto(dir_.path()); }
    QString folder() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
};
