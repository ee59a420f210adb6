#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>

class AboutWindow;
class Document;
class DocumentFiles;
class HintPanel;
class PictureButton;
class Platform;
class Settings;
class StatusWindow;
class TextControl;
class QAction;
class QFrame;
class QMenu;
class QTimer;

namespace surface {
struct ButtonEntry;
}

// frm_Main: the menus, the two button bars, the text and the hint panel. Feature folders wire
// their commands to it by the names of its buttons and menu items.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    Document& document() { return *document_; }
    Platform& platform() { return platform_; }
    TextControl* text() const { return Text1; }

    QAction* action(const QString& name) const;
    PictureButton* button(const QString& name) const;
    QMenu* popupMenu(const QString& name) const;

    // Runs `command` from each named button (its click) and menu item, and enables them.
    // Everything not bound stays disabled, so the unbuilt commands cannot be reached.
    void bind(const QStringList& names, std::function<void()> command);

    bool helpMode() const;
    // When help mode is on, give the topic or the explanation and return true.
    bool helpTopicInstead(const QString& keyword);
    bool helpMessageInstead(const QString& explanation);

    void showHint(PictureButton* button);
    void clearHint();

    void showStatus(const QString& message);
    void hideStatus();
    StatusWindow* statusWindow() const;

    QTimer* autosaveTimer() const { return tmr_Autosave; }

    // The preferences, the recent documents and the application-wide values of the run.
    Settings& settings() { return *settings_; }
    // DocumentPath and the file commands.
    DocumentFiles& documentFiles() { return *documentFiles_; }
    // Opens the file named when the program was started.
    void openFromCommandLine(const QString& path);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void buildBars();
    QFrame* buildBar(const char* name, int height, const surface::ButtonEntry* entries, int count);
    void bindCoreCommands();
    void setHelpMode(bool on);

    Platform& platform_;
    TextControl* Text1;
    Document* document_;
    QFrame* Toolbar;
    QFrame* FormBar;
    HintPanel* MainPanel;
    QTimer* tmr_Autosave;
    Settings* settings_;
    DocumentFiles* documentFiles_;
    QPointer<StatusWindow> status_;
    QPointer<AboutWindow> about_;
};
