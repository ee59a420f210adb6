#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/status_window.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class AboutWindow;
class BreakCommands;
class CommandRegistry;
class Document;
class DocumentFiles;
class EditorView;
class HtmlAssist;
class ElementCommands;
class HintPanel;
class LinkCommands;
class LivePreview;
class ListCommands;
class PictureButton;
class Platform;
class SearchCommands;
class Settings;
class StyleCommands;
class TagCommands;
class TextControl;
class ValidationCommands;
class WindowState;
class WordWrap;
class QAction;
class QFrame;
class QMenu;
class QTimer;

// frm_Main: the menus, the two button bars, the text and the hint panel. It makes the
// features, gives each the context its commands work in, and binds their commands.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    Document& document() { return *document_; }
    Platform& platform() { return platform_; }
    TextControl* text() const { return text_; }
    CommandRegistry& commands() { return *registry_; }

    QAction* action(const QString& name) const;
    PictureButton* button(const QString& name) const;
    QMenu* popupMenu(const QString& name) const;

    bool helpMode() const;

    void showHint(PictureButton* button);
    void clearHint();

    // What the commands report a long operation through.
    StatusReporter& statusReporter() { return status_; }
    // The status window while a long operation shows it, otherwise null.
    StatusWindow* statusWindow() const { return status_.window(); }

    QTimer* autosaveTimer() const { return autosaveTimer_; }

    // The preferences, the recent documents and the application-wide values of the run.
    Settings& settings() { return *settings_; }
    // DocumentPath and the file commands.
    DocumentFiles& documentFiles() { return *documentFiles_; }
    // Opens the file named when the program was started.
    void openFromCommandLine(const QString& path);

    // Colouring, the line-number margin, zoom and the status area.
    EditorView& view() { return *view_; }
    // The window's size and place and the zoom, kept between runs.
    WindowState& windowState() { return *windowState_; }

    // Whether the text wraps, and whether it was turned off because the page is too large.
    WordWrap& wordWrap() { return *wordWrap_; }
    // The page in a browser of its own, following the text.
    LivePreview& livePreview() { return *livePreview_; }
    // Tools > Validate and what goes with it.
    ValidationCommands& validation() { return *validation_; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildBars();
    QFrame* buildBar(const char* name, int height);
    void placeCommands();
    Commands windowCommands();
    void bindButtonMenus();
    void refreshRecentMenu();
    void setHelpMode(bool on);
    void showAbout();
    void buildView();
    void addWordWrap();
    void addLivePreview(const CommandContext& context);
    void addValidation(const CommandContext& context);

    Platform& platform_;
    TextControl* text_;
    Document* document_;
    QFrame* toolbar_;
    QFrame* formBar_;
    HintPanel* mainPanel_;
    QTimer* autosaveTimer_;
    Preferences preferences_;
    RecentDocuments* recent_;
    CommandRegistry* registry_;
    Settings* settings_;
    DocumentFiles* documentFiles_;
    StatusWindowReporter status_{*this};
    QPointer<AboutWindow> about_;
    bool toolbarShown_ = true;
    bool formBarShown_ = false;
    // Saves an earlier run left unfinished are offered once, when the window is first shown.
    bool interruptedSavesOffered_ = false;
    EditorView* view_ = nullptr;
    HtmlAssist* htmlAssist_ = nullptr;
    WindowState* windowState_ = nullptr;
    WordWrap* wordWrap_ = nullptr;
    LivePreview* livePreview_ = nullptr;
    ValidationCommands* validation_ = nullptr;
};
