#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

class MainWindow;
class PreferencesDialog;

// RecentCount: the number of recent documents the File menu offers.
constexpr int RecentCount = 4;

// The browser used when the store names none: the desktop's own opener on Linux.
QString defaultBrowserPath();

// What the settings store keeps between runs, with the first-run values.
struct StoredSettings {
    QString browserPath = defaultBrowserPath();
    double autoSaveInterval = 0; // minutes; 0 means off
    bool saveBeforePreview = false;
    bool backupCopies = false;
    QString delimiter = QStringLiteral(",");
    QString imageViewerPath; // empty: the internal viewer
    QStringList recentDocuments = QStringList(RecentCount);
};

// Numbers are stored as their shortest decimal text, booleans as "True" or "False".
QString storedNumber(double value);
QString storedBoolean(bool value);
// The number at the start of a text as typed numbers are read; 0 when there is none.
double numberValue(const QString& text);

// SettingsStore: the per-user INI file of the application "Tagsmith". A key that is absent
// or unreadable keeps its first-run value; a damaged or unreadable file gives them all.
class SettingsStore {
  public:
    SettingsStore();
    explicit SettingsStore(const QString& iniFile);

    QString fileName() const { return settings_.fileName(); }
    StoredSettings load() const;
    // False when the file could not be written.
    bool save(const StoredSettings& values);

  private:
    QSettings settings_;
};

// RememberDocument on a list: moves `path` to the front (index 0 newest); a path not yet in
// the list pushes the oldest entry out. A match with the newest entry changes nothing.
void rememberDocument(QStringList& recent, const QString& path, Qt::CaseSensitivity cs);

// The preferences, the application-wide values and the recent documents of a run, with the
// start-up sequence and the two ways to quit.
class Settings : public QObject {
    Q_OBJECT
  public:
    explicit Settings(MainWindow& window);

    PreferencesDialog* preferences() const { return frm_Preferences; }
    const QString& browserPath() const { return browserPath_; }
    const QString& workingDirectory() const { return workingDirectory_; }
    const QString& startDirectory() const { return startDirectory_; }
    const QStringList& recentDocuments() const { return recentDocuments_; }

    // The load event of the main window.
    void startUp();
    void loadSettings(const StoredSettings& values);
    StoredSettings currentSettings() const;
    void saveSettings();

    void rememberDocument(const QString& path);
    void refreshRecentMenu();

    void showPreferences();
    void acceptPreferences();

    // File, Exit.
    void exit();
    // The main window is closing; false keeps it open.
    bool allowClose();

  private:
    MainWindow& window_;
    PreferencesDialog* frm_Preferences;
    QString browserPath_;
    QString workingDirectory_;
    QString startDirectory_;
    QStringList recentDocuments_ = QStringList(RecentCount);
};
