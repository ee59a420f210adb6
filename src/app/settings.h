#pragma once

#include "app/setting_rows.h"
#include "core/command.h"
#include "core/command_context.h"

#include <QObject>
#include <QString>
#include <QStringList>

class PreferencesDialog;
class QTimer;

// The folder of the user's own files (the settings, the window state, the user's tools):
// "Tagsmith" in the user's configuration folder.
QString userFilesFolder();
// Moves that folder under `root` in place of the configuration folder (a test's sandbox); an
// empty root puts it back.
void setUserConfigRoot(const QString& root);

// SettingsStore: the per-user INI file of the application "Tagsmith", read and written through
// the setting rows (app/setting_rows.h). A key that is absent or unreadable keeps its first-run
// value. A file that cannot be read is never written: what the user kept in it stays.
class SettingsStore {
  public:
    SettingsStore();
    explicit SettingsStore(const QString& iniFile);

    const QString& fileName() const { return file_; }
    // The stored values over the first-run ones. A file that cannot be read gives the first-run
    // values, and `problem` (when given) says why; an absent file is a first run.
    StoredSettings load(QString* problem = nullptr) const;

    struct Saved {
        enum class Outcome { Written, Unreadable, NotWritten };
        Outcome outcome = Outcome::Written;
        QString reason; // why, unless Written: the line that is not INI, or the system's words
    };
    // Writes `values` into the file as it stands now, changing only the lines of the settings'
    // own keys and adding those that are missing. A file that cannot be read is left as it is.
    Saved save(const StoredSettings& values) const;

  private:
    QString file_;
};

// The preferences of a run with their dialog, the application-wide values, the start-up
// sequence and the two ways to quit. It keeps `preferences` (what the commands read) in step
// with the dialog, each setting as its row says: at once as its control changes, or when OK is
// pressed (BrowserPath and WorkingDirectory). The dialog is made when it is first asked for;
// until then its controls would hold the values in effect, and the values are what they would
// make of them.
class Settings : public QObject {
    Q_OBJECT
  public:
    Settings(CommandContext context, Preferences& preferences, QTimer& autosave,
             QObject* parent = nullptr);

    Commands commands();

    // The dialog, made on the first call.
    PreferencesDialog* preferences();
    // The preferences in effect: what the commands read.
    const Preferences& inEffect() const { return preferences_; }
    const QString& browserPath() const { return preferences_.browserPath; }
    const QString& workingDirectory() const { return preferences_.workingDirectory; }
    const QString& startDirectory() const { return startDirectory_; }
    const QStringList& recentDocuments() const { return context_.recent.paths(); }

    // The load event of the main window.
    void startUp();
    void loadSettings(const StoredSettings& values);
    // What quitting keeps: the preferences in effect, with what the dialog's controls hold.
    StoredSettings currentSettings() const;
    // Writes the store; a failure is reported with the file and the reason.
    void saveSettings();

    void rememberDocument(const QString& path) { context_.recent.remember(path); }
    void refreshRecentMenu() { context_.recent.refreshMenu(); }

    void showPreferences();
    void acceptPreferences();

    // File, Exit.
    void exit();
    // The main window is closing; false keeps it open.
    bool allowClose();

  signals:
    // OK set a new BrowserPath.
    void browserPathAccepted(const QString& path);

  private:
    // The values that follow their controls at once.
    void followControls();

    CommandContext context_;
    Preferences& preferences_;
    QTimer& autosave_;
    PreferencesDialog* preferencesDialog_ = nullptr;
    QString startDirectory_;
    // The store could not be read at start-up, and the user was told so.
    bool unreadableTold_ = false;
};
