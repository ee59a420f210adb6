#include "app/main_window.h"

#include "app/about_window.h"
#include "app/command_surface.h"
#include "app/document.h"
#include "app/hint_panel.h"
#include "app/picture_button.h"
#include "app/platform.h"
#include "app/settings.h"
#include "app/status_window.h"
#include "app/text_control.h"
#include "files/document_commands.h"
#include "markup/break_commands.h"
#include "markup/element_commands.h"
#include "markup/link_commands.h"
#include "markup/list_commands.h"
#include "markup/style_commands.h"
#include "navigation/navigation_commands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int toolbarHeight = 53;
constexpr int formBarHeight = 29;

QAction* makeAction(QWidget* owner, const surface::MenuEntry& entry) {
    auto* action = new QAction(QString::fromUtf8(entry.caption), owner);
    action->setObjectName(QString::fromUtf8(entry.name));
    if (entry.shortcut)
        action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut)));
    action->setCheckable(entry.flags & surface::Checkable);
    action->setChecked(entry.flags & surface::Checked);
    action->setVisible(!(entry.flags & surface::Hidden));
    return action;
}

// Builds menus from a table whose depth-0 rows each start a menu; returns those menus.
QList<QMenu*> buildMenuTree(QWidget* owner, const surface::MenuEntry* entries, int count) {
    QList<QMenu*> tops;
    QMenu* top = nullptr;
    QMenu* sub = nullptr;
    for (int i = 0; i < count; ++i) {
        const surface::MenuEntry& entry = entries[i];
        const bool opensSubmenu = entry.depth == 1 && i + 1 < count && entries[i + 1].depth == 2;
        if (entry.depth == 0) {
            top = new QMenu(QString::fromUtf8(entry.caption), owner);
            top->setObjectName(QString::fromUtf8(entry.name));
            tops << top;
            sub = nullptr;
        } else if (!entry.name) {
            (entry.depth == 2 ? sub : top)->addSeparator();
        } else if (opensSubmenu) {
            sub = top->addMenu(QString::fromUtf8(entry.caption));
            sub->setObjectName(QString::fromUtf8(entry.name));
            sub->menuAction()->setObjectName(QString::fromUtf8(entry.name));
        } else {
            (entry.depth == 2 ? sub : top)->addAction(makeAction(owner, entry));
        }
    }
    return tops;
}

} // namespace

static void loadResources() {
    // The resources live in a static library, so they must be pulled in by name.
    Q_INIT_RESOURCE(tagsmith);
}

MainWindow::MainWindow(Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform) {
    loadResources();
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(Platform::programTitle());
    setWindowIcon(QIcon(QStringLiteral(":/icons/tagsmith.svg")));
    resize(541, 325);

    Text1 = new TextControl(this);
    Text1->setMinimumSize(0, 0);
    document_ = new Document(Text1, this);
    tmr_Autosave = new QTimer(this);
    tmr_Autosave->setObjectName(QStringLiteral("tmr_Autosave"));
    tmr_Autosave->setInterval(6000);

    buildMenus();
    buildBars();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Toolbar);
    layout->addWidget(FormBar);
    layout->addWidget(Text1, 1);
    MainPanel = new HintPanel(central);
    layout->addWidget(MainPanel);
    setCentralWidget(central);

    connect(Text1, &TextControl::mouseMoved, this, &MainWindow::clearHint);

    bindCoreCommands();
    settings_ = new Settings(*this);
    documentFiles_ = installDocumentCommands(*this);
    installStyleCommands(*this);
    installBreakCommands(*this);
    installListCommands(*this);
    installLinkCommands(*this);
    installElementCommands(*this);
    installNavigationCommands(*this);
    Text1->setFocus();
    // The load event: everything is wired, so the settings can reach their controls.
    settings_->startUp();
}

void MainWindow::openFromCommandLine(const QString& path) {
    documentFiles_->openFromCommandLine(path);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (settings_->allowClose())
        event->accept();
    else
        event->ignore();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
    for (QMenu* menu : buildMenuTree(this, surface::menuBar, surface::menuBarSize))
        menuBar()->addMenu(menu);
    buildMenuTree(this, surface::popupMenus, surface::popupMenusSize);
    // Until its command is bound, an item cannot be chosen.
    for (QAction* action : findChildren<QAction*>()) {
        if (!action->menu() && !action->objectName().isEmpty())
            action->setEnabled(false);
    }
}

QFrame* MainWindow::buildBar(const char* name, int height, const surface::ButtonEntry* entries,
                             int count) {
    auto* bar = new QFrame(this);
    bar->setObjectName(QString::fromUtf8(name));
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setFixedHeight(height);
    bar->setMouseTracking(true);
    for (int i = 0; i < count; ++i) {
        const surface::ButtonEntry& entry = entries[i];
        auto* button =
            new PictureButton(QString::fromUtf8(entry.name),
                              entry.hint ? QString::fromUtf8(entry.hint) : QString(), bar);
        button->setGeometry(4 + 24 * entry.column, 4 + 24 * entry.row, 22, 22);
        button->setEnabled(false);
        if (entry.hint)
            connect(button, &PictureButton::hovered, this, &MainWindow::showHint);
    }
    return bar;
}

void MainWindow::buildBars() {
    Toolbar =
        buildBar("Toolbar", toolbarHeight, surface::toolbarButtons, surface::toolbarButtonsSize);
    Toolbar->installEventFilter(this);
    PictureButton* tools = button(QStringLiteral("btn_Tools"));
    tools->resize(38, 22);
    tools->setIconSize(QSize(32, 16));
    PictureButton* help = button(QStringLiteral("btn_Help"));
    help->setGeometry(help->x(), help->y(), 24, 21);
    help->setCheckable(true);
    help->setEnabled(true);
    help->setToolTip(QStringLiteral("Help mode"));
    connect(help, &PictureButton::toggled, this, &MainWindow::setHelpMode);

    FormBar =
        buildBar("FormBar", formBarHeight, surface::formBarButtons, surface::formBarButtonsSize);
    FormBar->hide();
}

QAction* MainWindow::action(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

PictureButton* MainWindow::button(const QString& name) const {
    return findChild<PictureButton*>(name);
}

QMenu* MainWindow::popupMenu(const QString& name) const {
    return findChild<QMenu*>(name);
}

void MainWindow::bind(const QStringList& names, std::function<void()> command) {
    for (const QString& name : names) {
        if (QAction* item = action(name)) {
            connect(item, &QAction::triggered, this, [command] { command(); });
            item->setEnabled(true);
        } else if (PictureButton* picture = button(name)) {
            connect(picture, &PictureButton::clicked, this, [command] { command(); });
            picture->setEnabled(true);
        } else {
            qWarning("bind: no button or menu item named %s", qPrintable(name));
        }
    }
}

void MainWindow::bindCoreCommands() {
    Document& doc = *document_;
    bind({QStringLiteral("mnuUndo")}, [&doc] { doc.undo(); });
    bind({QStringLiteral("mnuCut")}, [&doc] { doc.cut(); });
    bind({QStringLiteral("mnuCopy")}, [&doc] { doc.copy(); });
    bind({QStringLiteral("mnuPaste")}, [&doc] { doc.paste(); });
    bind({QStringLiteral("mnuSelectAll")}, [&doc] { doc.selectAll(); });

    QAction* entitler = action(QStringLiteral("mnuEntitler"));
    entitler->setEnabled(true);
    connect(entitler, &QAction::toggled, this,
            [&doc](bool on) { doc.setLiveEntityConversion(on); });

    QAction* toolbarToggle = action(QStringLiteral("mnuToolbar"));
    toolbarToggle->setEnabled(true);
    connect(toolbarToggle, &QAction::toggled, Toolbar, &QWidget::setVisible);
    QAction* formBarToggle = action(QStringLiteral("mnuViewFormBar"));
    formBarToggle->setEnabled(true);
    connect(formBarToggle, &QAction::toggled, FormBar, &QWidget::setVisible);

    bind({QStringLiteral("mnuHelpContents")}, [this] { platform_.showHelpContents(); });
    bind({QStringLiteral("mnuAbout")}, [this] {
        if (!about_)
            about_ = new AboutWindow(this);
        about_->show();
        about_->raise();
    });

    Text1->setContextMenuActions(
        {action(QStringLiteral("mnuUndo")), nullptr, action(QStringLiteral("mnuCut")),
         action(QStringLiteral("mnuCopy")), action(QStringLiteral("mnuPaste")), nullptr,
         action(QStringLiteral("mnuSelectAll"))});
}

bool MainWindow::helpMode() const {
    return button(QStringLiteral("btn_Help"))->isChecked();
}

void MainWindow::setHelpMode(bool on) {
    if (on)
        setCursor(Qt::WhatsThisCursor);
    else
        unsetCursor();
}

bool MainWindow::helpTopicInstead(const QString& keyword) {
    if (!helpMode())
        return false;
    platform_.showHelpTopic(keyword);
    return true;
}

bool MainWindow::helpMessageInstead(const QString& explanation) {
    if (!helpMode())
        return false;
    platform_.messageBox(explanation);
    return true;
}

void MainWindow::showHint(PictureButton* button) {
    if (button->hint() != MainPanel->caption())
        MainPanel->setCaption(button->hint());
}

void MainWindow::clearHint() {
    if (!MainPanel->caption().isEmpty())
        MainPanel->setCaption(QString());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Toolbar && event->type() == QEvent::MouseMove)
        clearHint();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showStatus(const QString& message) {
    if (!status_)
        status_ = new StatusWindow(this);
    status_->setMessage(message);
    status_->show();
    status_->raise();
    status_->activateWindow();
    QCoreApplication::processEvents();
}

void MainWindow::hideStatus() {
    delete status_;
}

StatusWindow* MainWindow::statusWindow() const {
    return status_;
}
