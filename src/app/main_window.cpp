/*
 * Builds the editor window: the text control with its document, two fixed-height button bars, the
 * hint panel and every feature object, each given the same CommandContext, whose command rows go
 * into the registry. The registry then makes the menus, actions and buttons from the window
 * layout. The order is fixed: every row must be added before placeCommands, the buttons must exist
 * before bindButtonMenus and buildView look them up by name, and settings_->startUp runs last so
 * the settings reach controls that are already wired. Window events push the disk-change check and
 * the interrupted-save offer onto the event loop, and closing asks the settings first.
 */
#include "app/main_window.h"

#include "app/about_window.h"
#include "app/command_line_files.h"
#include "app/command_surface.h"
#include "app/editor_view.h"
#include "app/file_drop.h"
#include "app/hint_panel.h"
#include "app/html_colouring.h"
#include "app/program_icon.h"
#include "app/settings.h"
#include "app/status_area.h"
#include "app/window_state.h"
#include "checking/extract_urls_commands.h"
#include "checking/stickler_commands.h"
#include "completion/html_assist.h"
#include "core/command_registry.h"
#include "core/document.h"
#include "core/edit_commands.h"
#include "core/picture_button.h"
#include "core/platform.h"
#include "core/status_window.h"
#include "core/text_control.h"
#include "core/word_wrap.h"
#include "dialogs/character_commands.h"
#include "dialogs/color_commands.h"
#include "dialogs/form_commands.h"
#include "dialogs/symbol_commands.h"
#include "dialogs/table_commands.h"
#include "dialogs/user_tools_commands.h"
#include "external/browser_remote_commands.h"
#include "external/image_viewer_commands.h"
#include "external/live_preview.h"
#include "external/preview_commands.h"
#include "files/autosave.h"
#include "files/document_commands.h"
#include "files/fill_template_commands.h"
#include "files/import_commands.h"
#include "files/interrupted_saves.h"
#include "files/print_commands.h"
#include "files/template_commands.h"
#include "markup/break_commands.h"
#include "markup/element_commands.h"
#include "markup/link_commands.h"
#include "markup/list_commands.h"
#include "markup/style_commands.h"
#include "navigation/navigation_commands.h"
#include "urls/url_commands.h"
#include "validation/problems_panel.h"
#include "validation/validation_commands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Heights in pixels of the two bars, fixed through buildBar's setFixedHeight.
constexpr int toolbarHeight = 53;
constexpr int formBarHeight = 29;

} // namespace

// Runs first in the constructor, before any ":/..." path (the icon, the symbol table, the HTML
// facts) is read.
static void loadResources() {
    // The resources live in a static library, so they must be pulled in by name.
    Q_INIT_RESOURCE(tagsmith);
}

MainWindow::MainWindow(Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform) {
    loadResources();
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(Platform::programTitle());
    setWindowIcon(programIcon());
    // Only a starting size; WindowState::restore in buildView later applies the remembered size
    // and place.
    resize(541, 325);

    text_ = new TextControl(this);
    text_->setMinimumSize(0, 0);
    // Made before anything that takes *document_, which is most of what follows.
    document_ = new Document(text_, this);
    autosaveTimer_ = new QTimer(this);
    autosaveTimer_->setObjectName(QStringLiteral("tmr_Autosave"));
    // 6000 ms between ticks; Settings and Autosave are both handed this same timer.
    autosaveTimer_->setInterval(6000);

    // The bars must exist before the layout below adds them.
    buildBars();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(formBar_);
    // Stretch 1 gives the text all the height the fixed bars and the hint panel leave.
    layout->addWidget(text_, 1);
    mainPanel_ = new HintPanel(central);
    layout->addWidget(mainPanel_);
    setCentralWidget(central);

    // With the toolbar's event filter and PictureButton keeping its own moves, this means a hint
    // shows only while the pointer is over a button.
    connect(text_, &TextControl::mouseMoved, this, &MainWindow::clearHint);

    warnOfRefusedChanges(*document_, platform_);
    recent_ = new RecentDocuments(this);
    connect(recent_, &RecentDocuments::menuRefreshRequested, this, &MainWindow::refreshRecentMenu);
    registry_ = new CommandRegistry(*this, platform_, [this] { return helpMode(); });
    // The context holds references to members of this window, so every feature made with it lives
    // no longer than the window that owns them.
    const CommandContext context{*document_, platform_, preferences_, *recent_, status_, *this};
    settings_ = new Settings(context, preferences_, *autosaveTimer_, this);
    // The lambda runs only when a path is accepted, by then placeCommands has made btn_Preview.
    connect(settings_, &Settings::browserPathAccepted, this, [this](const QString& path) {
        button(QStringLiteral("btn_Preview"))
            ->setHint(QStringLiteral("Previews Document using ") + path);
    });
    documentFiles_ = new DocumentFiles(context, this);
    auto* templates = new TemplateFiles(context, *documentFiles_, this);
    auto* autosave = new Autosave(context, *documentFiles_, *autosaveTimer_, this);
    connect(autosaveTimer_, &QTimer::timeout, autosave, &Autosave::tick);
    connect(autosave, &Autosave::failed, mainPanel_, &HintPanel::setCaption);
    // Clears the caption only if it still shows this failure, so a button hint shown since is left
    // alone.
    connect(autosave, &Autosave::failureOver, mainPanel_, [this](const QString& message) {
        if (mainPanel_->caption() == message)
            mainPanel_->setCaption(QString());
    });
    auto* filling = new TemplateFilling(context, this);
    auto* printing = new PrintCommands(context, *documentFiles_, this);
    // An autosave waits while a printout is being written.
    connect(printing, &PrintCommands::printingChanged, autosaveTimer_,
            [this](bool busy) { autosaveTimer_->blockSignals(busy); });
    auto* styles = new StyleCommands(context, this);
    auto* breaks = new BreakCommands(context, this);
    auto* lists = new ListCommands(context, this);
    auto* links = new LinkCommands(context, this);
    auto* elements = new ElementCommands(context, this);
    auto* tags = new TagCommands(context, this);
    auto* search = new SearchCommands(context, this);
    auto* stickler = new SticklerCommands(context, this);
    auto* preview = new PreviewCommands(context, *documentFiles_, this);
    auto* viewer = new ImageViewerCommands(context, QCoreApplication::applicationDirPath(), this);
    auto* tables = new TableCommands(context, this);
    auto* forms = new FormCommands(context, this);
    auto* characters = new CharacterCommands(context, this);
    auto* urls = new UrlCommands(context, this);
    auto* extraction = new ExtractUrlsCommands(context, this);
    auto* import = new ImportCommands(context, this);
    // Each list of rows goes into the registry in this order; all must be in before placeCommands
    // runs.
    for (const Commands& rows :
         {windowCommands(),           editCommands(*document_), settings_->commands(),
          documentFiles_->commands(), styles->commands(),       breaks->commands(),
          lists->commands(),          links->commands(),        elements->commands(),
          tags->commands(),           search->commands(),       stickler->commands(),
          preview->commands(),        viewer->commands(),       templates->commands(),
          autosave->commands(),       filling->commands(),      printing->commands(),
          urls->commands(),           extraction->commands(),   import->commands()})
        registry_->add(rows);
    for (const Commands& rows : {tables->commands(), forms->commands(), characters->commands()})
        registry_->add(rows);
    auto* colors = new ColorCommands(context, this);
    // The symbols join as a feature through addFeature rather than as rows.
    auto* symbols = new SymbolCommands(context, QStringLiteral(":/symbols/LATIN1.ISO"), this);
    // The user's tools live beside the user's settings. The store is opened only when the tools
    // are asked for: opened now, it would hide a damaged file from the first reading.
    auto* userTools = new UserToolsCommands(
        context, [] { return QFileInfo(SettingsStore().fileName()).absolutePath(); }, this);
    for (const Commands& rows : {colors->commands(), userTools->commands()})
        registry_->add(rows);
    registry_->addFeature(*symbols);
    auto* remote = new BrowserRemoteCommands(context, this);
    registry_->add(remote->commands());
    // Sets wordWrap_ and adds its row; buildView later reads wordWrap_.
    addWordWrap();
    // The view needs the hint panel and documentFiles_; it is made before any notice from the
    // remote link can reach the lambda below, which uses view_.
    view_ = new EditorView(*text_, *document_, *documentFiles_, *mainPanel_, this);
    registry_->add(view_->commands());
    // A browser link that cannot be loaded says why where the window's other notices go.
    connect(remote, &BrowserRemoteCommands::notice, this, [this](const QString& text) {
        view_->statusArea().setNotice(QStringLiteral("browser link"), text);
    });
    // This and addValidation set livePreview_ and validation_, which buildView's switches read, so
    // both must come before buildView.
    addLivePreview(context);
    htmlAssist_ = new HtmlAssist(context, *text_, QStringLiteral(":/html/html_facts.txt"), this);
    registry_->add(htmlAssist_->commands());
    addValidation(context);
    // Only now is every row in, so the menus and buttons can be made.
    placeCommands();
    // Finds buttons and menus by name, so it must follow placeCommands.
    bindButtonMenus();
    buildView();
    text_->setFocus();
    // The load event: everything is wired, so the settings can reach their controls.
    settings_->startUp();
}

void MainWindow::openFromCommandLine(const QString& path) {
    // Passed straight on to the document files.
    documentFiles_->openFromCommandLine(path);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The settings decide whether the close may go on; only then is the window state saved and the
    // close accepted, otherwise the window stays open.
    if (settings_->allowClose()) {
        windowState_->save();
        event->accept();
    } else {
        event->ignore();
    }
}

MainWindow::~MainWindow() = default;

// The bars are empty frames until the commands are placed.
QFrame* MainWindow::buildBar(const char* name, int height) {
    auto* bar = new QFrame(this);
    bar->setObjectName(QString::fromUtf8(name));
    // Mouse tracking lets moves with no button held reach the toolbar's event filter, which clears
    // the hint.
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setFixedHeight(height);
    bar->setMouseTracking(true);
    return bar;
}

void MainWindow::buildBars() {
    toolbar_ = buildBar("Toolbar", toolbarHeight);
    // eventFilter clears the hint on this bar's mouse moves.
    toolbar_->installEventFilter(this);
    formBar_ = buildBar("FormBar", formBarHeight);
    // Hidden at the start to match formBarShown_ being false.
    formBar_->hide();
}

// The menus and the bars' buttons, from the layout and the rows, once every row is in.
void MainWindow::placeCommands() {
    // The registry makes the menus, actions and PictureButtons from the layout and the rows added
    // so far.
    registry_->place(surface::windowLayout());
    // Searched recursively, since the buttons sit inside the bars; only a button with a hint
    // reports hovering.
    for (PictureButton* b : findChildren<PictureButton*>()) {
        if (!b->hint().isEmpty())
            connect(b, &PictureButton::hovered, this, &MainWindow::showHint);
    }
    // Sizes set after placing override what the registry gave these two buttons; Help keeps its
    // position and only changes size.
    PictureButton* tools = button(QStringLiteral("btn_Tools"));
    tools->resize(38, 22);
    tools->setIconSize(QSize(32, 16));
    PictureButton* help = button(QStringLiteral("btn_Help"));
    help->setGeometry(help->x(), help->y(), 24, 21);
    // Checkable, because helpMode reads the mode from this button's checked state.
    help->setCheckable(true);
    help->setToolTip(QStringLiteral("Help mode"));
    help->setCommandName(QStringLiteral("Help mode"));
}

QAction* MainWindow::action(const QString& name) const {
    // Direct children only: the placed actions are the window's own children, while buttons and
    // menus are looked up at any depth.
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

PictureButton* MainWindow::button(const QString& name) const {
    return findChild<PictureButton*>(name);
}

QMenu* MainWindow::popupMenu(const QString& name) const {
    return findChild<QMenu*>(name);
}

// The two bar rows flip a flag and the bar's visibility together, and .checked returns the flag so
// the menu check mark follows it.
Commands MainWindow::windowCommands() {
    return {
        {.id = QStringLiteral("Toolbar"),
         .menu = {QStringLiteral("mnuToolbar"), QStringLiteral("&Toolbar")},
         .run =
             [this] {
                 toolbarShown_ = !toolbarShown_;
                 toolbar_->setVisible(toolbarShown_);
             },
         .checked = [this] { return toolbarShown_; }},
        {.id = QStringLiteral("ViewFormBar"),
         .menu = {QStringLiteral("mnuViewFormBar"), QStringLiteral("&Form Bar")},
         .run =
             [this] {
                 formBarShown_ = !formBarShown_;
                 formBar_->setVisible(formBarShown_);
             },
         .checked = [this] { return formBarShown_; }},
        {.id = QStringLiteral("HelpContents"),
         .menu = {QStringLiteral("mnuHelpContents"), QStringLiteral("&Contents"),
                  QStringLiteral("F1")},
         .run = [this] { platform_.showHelpContents(); }},
        {.id = QStringLiteral("About"),
         .menu = {QStringLiteral("mnuAbout"), QStringLiteral("&About..."),
                  QStringLiteral("Shift+F1")},
         .run = [this] { showAbout(); }},
        // The button stays down while help mode is on; the registry asks it.
        {.id = QStringLiteral("HelpMode"),
         .button = {QStringLiteral("btn_Help")},
         .run = [this] { setHelpMode(helpMode()); }},
    };
}

// What the right mouse button and Ctrl+Return do beside the commands' own buttons.
void MainWindow::bindButtonMenus() {
    // A right press on the paragraph button runs the FormatParagraph command instead of its own.
    connect(button(QStringLiteral("btn_NewParagraph")), &PictureButton::rightPressed, this,
            [this] { registry_->run(QStringLiteral("FormatParagraph")); });
    QMenu* ruleModes = popupMenu(QStringLiteral("mnuAdjustHR"));
    connect(button(QStringLiteral("btn_HorizontalRule")), &PictureButton::rightPressed, ruleModes,
            [ruleModes](const QPoint& globalPos) { ruleModes->popup(globalPos); });
    QMenu* bulletTypes = popupMenu(QStringLiteral("mnuListItem"));
    connect(button(QStringLiteral("btn_StartList")), &PictureButton::rightPressed, bulletTypes,
            [bulletTypes](const QPoint& globalPos) {
                // Shifts the popup left by half its width so it is centred under the pointer: a
                // 120-pixel menu opens 60 pixels to the left of the click.
                const int halfWidth = bulletTypes->sizeHint().width() / 2;
                bulletTypes->popup(globalPos - QPoint(halfWidth, 0));
            });
    // Ctrl+Return in the text runs the NewLine command through the registry.
    connect(text_, &TextControl::ctrlReturnPressed, this,
            [this] { registry_->run(QStringLiteral("NewLine")); });
    text_->setContextMenuActions(
        {action(QStringLiteral("mnuUndo")), nullptr, action(QStringLiteral("mnuCut")),
         action(QStringLiteral("mnuCopy")), action(QStringLiteral("mnuPaste")), nullptr,
         action(QStringLiteral("mnuSelectAll"))});
}

// Each of the RecentCount slots gets its path in the action's data; an empty path hides its slot,
// so fewer recent files leave the last slots hidden.
void MainWindow::refreshRecentMenu() {
    for (int i = 0; i < RecentCount; ++i) {
        QAction* entry = action(QStringLiteral("mnuDocument(%1)").arg(i));
        const QString path = recent_->at(i);
        entry->setData(path);
        if (path.isEmpty()) {
            entry->setVisible(false);
            continue;
        }
        // The path as it is: an ampersand is shown, not taken as an accelerator.
        entry->setText(QString(path).replace(QLatin1Char('&'), QLatin1String("&&")));
        entry->setVisible(true);
    }
}

void MainWindow::showAbout() {
    // about_ is a QPointer, so it reads null again once the window is destroyed; until then the
    // one window is shown and raised again.
    if (!about_)
        about_ = new AboutWindow(this);
    about_->show();
    about_->raise();
}

bool MainWindow::helpMode() const {
    return button(QStringLiteral("btn_Help"))->isChecked();
}

void MainWindow::setHelpMode(bool on) {
    // The What's This cursor covers the whole window while help mode is on.
    if (on)
        setCursor(Qt::WhatsThisCursor);
    else
        unsetCursor();
}

void MainWindow::showHint(PictureButton* button) {
    // The caption is set only when it differs, and cleared only when not already empty.
    if (button->hint() != mainPanel_->caption())
        mainPanel_->setCaption(button->hint());
}

void MainWindow::clearHint() {
    if (!mainPanel_->caption().isEmpty())
        mainPanel_->setCaption(QString());
}

bool MainWindow::event(QEvent* event) {
    // Asked once the activation is over, so the question is not raised inside it.
    if (event->type() == QEvent::WindowActivate)
        QMetaObject::invokeMethod(documentFiles_, &DocumentFiles::checkDiskChange,
                                  Qt::QueuedConnection);
    // Show can come many times; the flag makes the offer happen once, queued so it runs after the
    // window is on screen.
    if (event->type() == QEvent::Show && !interruptedSavesOffered_) {
        interruptedSavesOffered_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                offerInterruptedSaves(platform_);
                // The page opened with the window may be one just made whole.
                documentFiles_->checkDiskChange();
            },
            Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A move over a button never gets here, since the button accepts it, so only moves over the
    // bar's bare parts clear the hint.
    if (watched == toolbar_ && event->type() == QEvent::MouseMove)
        clearHint();
    return QMainWindow::eventFilter(watched, event);
}

// What the window offers around the view beyond its bars and menus: dropped files, the
// window's remembered place and View switches, and the wrapping notice.
void MainWindow::buildView() {
    // The viewport is watched as well as the window, since it is what receives drops over the
    // text.
    auto* drop = new FileDrop(this);
    drop->watch(this);
    drop->watch(text_->viewport());
    connect(drop, &FileDrop::dropped, this, [this](const QStringList& paths) {
        openFiles(*documentFiles_, platform_, paths, QCoreApplication::applicationFilePath());
    });

    HtmlColouring& colouring = view_->colouring();
    // Each switch pairs a name with a getter and a setter for WindowState; the colouring lambdas
    // capture a reference into view_, which lives as long as the window.
    const QList<WindowState::Switch> switches = {
        {QStringLiteral("SyntaxColoring"), [&colouring] { return colouring.enabled(); },
         [&colouring](bool on) { colouring.setEnabled(on); }, true},
        {QStringLiteral("LineNumbers"), [this] { return text_->lineNumbersShown(); },
         [this](bool on) { text_->setLineNumbersShown(on); }, true},
        {QStringLiteral("WordWrap"), [this] { return wordWrap_->wanted(); },
         [this](bool on) { wordWrap_->setWanted(on); }, true},
        {QStringLiteral("PreviewFollowsCaret"), [this] { return livePreview_->followsCaret(); },
         [this](bool on) { livePreview_->setFollowsCaret(on); }, true},
        {QStringLiteral("SuggestTags"), [this] { return htmlAssist_->suggesting(); },
         [this](bool on) { htmlAssist_->setSuggesting(on); }, true},
        {QStringLiteral("AutoCloseTags"), [this] { return htmlAssist_->closingTags(); },
         [this](bool on) { htmlAssist_->setClosingTags(on); }, false},
        {QStringLiteral("ValidateAsYouType"), [this] { return validation_->validatesAsYouType(); },
         [this](bool on) { validation_->setValidatesAsYouType(on); }, true},
    };
    windowState_ = new WindowState(*this, *text_, switches, this);
    // Restoring sets the switches from their saved state, then refreshChecks makes the menu check
    // marks match the restored values.
    windowState_->restore();
    registry_->refreshChecks();
    // File, Exit ends the run without closing the window.
    connect(qApp, &QCoreApplication::aboutToQuit, windowState_, &WindowState::save);

    // Wrapping turned off for a page's size is said in the status area, as colouring is.
    const auto showWrapping = [this] {
        view_->statusArea().setNotice(
            QStringLiteral("wrapping"),
            wordWrap_->offForSize() ? QStringLiteral("No word wrap: large page") : QString());
    };
    connect(wordWrap_, &WordWrap::changed, this, showWrapping);
    // Called once here so a state reached before the connect is shown at once.
    showWrapping();
}

// View > Live Preview: a browser of its own follows the text; what it says goes to the status
// area, and its check mark follows a browser that went away.
void MainWindow::addLivePreview(const CommandContext& context) {
    livePreview_ = new LivePreview(context, *documentFiles_, *text_, this);
    registry_->add(livePreview_->commands());
    // Check marks are refreshed whenever the preview switches, for example when its browser went
    // away.
    connect(livePreview_, &LivePreview::switched, registry_, &CommandRegistry::refreshChecks);
    connect(livePreview_, &LivePreview::notice, this, [this](const QString& text) {
        view_->statusArea().setNotice(QStringLiteral("live preview"), text);
    });
}

// View > Word Wrap, beside the two bars: on unless the user turns it off or a page is too
// large for it.
void MainWindow::addWordWrap() {
    // Works on the text control and the document; its changed signal also drives the wrapping
    // notice in buildView.
    wordWrap_ = new WordWrap(text_, document_, this);
    // A page opened from the command line is no command: the check mark follows all the same.
    connect(wordWrap_, &WordWrap::changed, this,
            [this] { action(QStringLiteral("mnuWordWrap"))->setChecked(wordWrap_->isOn()); });
    registry_->add({{.id = QStringLiteral("WordWrap"),
                     .menu = {QStringLiteral("mnuWordWrap"), QStringLiteral("&Word Wrap")},
                     .run = [this] { wordWrap_->toggle(); },
                     .checked = [this] { return wordWrap_->isOn(); }}});
}

// The checker's commands, its Problems panel at the bottom and its summary in the status area.
// The checker is this program itself, run with --check.
void MainWindow::addValidation(const CommandContext& context) {
    validation_ =
        new ValidationCommands(context, *text_, QCoreApplication::applicationFilePath(), this);
    registry_->add(validation_->commands());
    // The Problems panel is docked at the bottom of the window.
    addDockWidget(Qt::BottomDockWidgetArea, validation_->panel());
    connect(validation_, &ValidationCommands::summaryChanged, this, [this](const QString& text) {
        view_->statusArea().setNotice(QStringLiteral("validation"), text);
    });
    // Each save of the page tells the validation, through pageSaved.
    connect(documentFiles_, &DocumentFiles::saved, validation_, &ValidationCommands::pageSaved);
}
