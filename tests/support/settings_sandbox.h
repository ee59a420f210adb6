#pragma once

#include "app/settings.h"
#include "state_sandbox.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Points the per-user settings store (and the state folder) at a folder of its own, so a test never
// reads or writes the real user's settings and tests run in any order. Without a folder it makes an
// empty, temporary one; pass another sandbox's folder to start a second run on the same store.
class SettingsSandbox {
  public:
    SettingsSandbox() : dir_(std::make_unique<QTemporaryDir>()), folder_(dir_->path()) { apply(); }
    explicit SettingsSandbox(const QString& folder) : folder_(folder) { apply(); }

    const QString& folder() const { return folder_; }
    // Where the program's store lives inside the folder.
    QString iniFile() const { return folder_ + QStringLiteral("/Tagsmith/Tagsmith.ini"); }

  private:
    void apply() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_);
        setUserConfigRoot(folder_);
        // The save journal and other state of the program stay inside the sandbox too.
        pointStateInto(folder_);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    QString folder_;
};
