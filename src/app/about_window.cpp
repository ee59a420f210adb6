/*
 * Builds the About window from its generated form, sets the icon and a text that names the build's
 * version and the running Qt version, and wires OK back to the main window.
 */
#include "app/about_window.h"

#include "ui_about_window.h"

#include <QIcon>

AboutWindow::AboutWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::AboutWindow>()) {
    ui->setupUi(this);
    ui->img_About->setPixmap(QIcon(QStringLiteral(":/icons/tagsmith.svg")).pixmap(64, 64));
    ui->lbl_About->setText(
        QStringLiteral("<b>Tagsmith v0.99c</b><br>An editor for HTML source "
                       "text.<br>Version %1, built with Qt %2 and QScintilla.")
            .arg(QStringLiteral(TAGSMITH_VERSION), QString::fromLatin1(qVersion())));
    // OK only hides the window, so it can be shown again without being rebuilt, then raises and
    // activates the main window so focus returns there.
    connect(ui->btn_OK, &QPushButton::clicked, this, [this, mainWindow] {
        hide();
        mainWindow->raise();
        mainWindow->activateWindow();
    });
}

AboutWindow::~AboutWindow() = default;
