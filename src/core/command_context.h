#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class Document;
class Platform;
class QWidget;

// RecentCount: the number of recent documents the File menu offers.
constexpr int RecentCount = 4;

// The preferences as the commands read them, kept up to date by the preferences dialog. Each is
// declared once as a setting row (app/setting_rows.h), with its first-run value, which the
// settings put in before any command runs; here every member starts empty or zero.
struct Preferences {
    QString browserPath;
    QString workingDirectory;
    double autoSaveInterval{}; // minutes; 0 means off
    bool saveBeforePreview{};
    bool backupCopies{};
    QString delimiter;
    QString imageViewerPath; // empty: the internal viewer
    // Where the browser's DevTools listen on 127.0.0.1, for the remote control window.
    int remoteDebuggingPort{};
};

// RememberDocument on a list: moves `path` to the front (index 0 newest); a path not yet in
// the list pushes the oldest entry out. A match with the newest entry changes nothing.
void rememberDocument(QStringList& recent, const QString& path, Qt::CaseSensitivity cs);

// RecentDocuments: the paths the File menu offers, newest first; empty entries are unused.
class RecentDocuments : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    const QStringList& paths() const { return paths_; }
    QString at(int index) const { return paths_.value(index); }
    void setPaths(const QStringList& paths);
    // RememberDocument, paths compared as the file system compares them. The menu shows the
    // change once refreshed.
    void remember(const QString& path);
    // RefreshRecentMenu.
    void refreshMenu() { emit menuRefreshRequested(); }

  signals:
    void menuRefreshRequested();

  private:
    QStringList paths_ = QStringList(RecentCount);
};

// ShowStatus and HideStatus: the small window a long operation shows.
class StatusReporter {
  public:
    virtual ~StatusReporter() = default;
    virtual void showStatus(const QString& message) = 0;
    virtual void hideStatus() = 0;
};

// What a command may reach: the document, the user through the platform, the preferences, the
// recent documents and the status window. `window` is the window dialogs belong to.
struct CommandContext {
    Document& document;
    Platform& platform;
    const Preferences& preferences;
    RecentDocuments& recent;
    StatusReporter& status;
    QWidget& window;
};
