/*
 * A small dialog that sends commands to a browser through a BrowserLink. Open File checks its box
 * with fileToOpen and sends the resulting file URL, Open URL sends its box's text as it is, and
 * Close sends the exit topic. An event filter on the two boxes makes the button beside the focused
 * box the default one.
 */
#include "external/netscape_dde_window.h"

#include "core/platform.h"
#include "external/browser_link.h"
#include "external/file_to_open.h"
#include "ui_netscape_dde_window.h"

#include <QCloseEvent>
#include <QEvent>

NetscapeDdeWindow::NetscapeDdeWindow(Platform& platform, BrowserLink& link, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::NetscapeDdeWindow>()), platform_(platform), link_(link) {
    ui->setupUi(this);
    // The window deletes itself once closed, so whoever holds it learns of its end only through
    // discarded.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->txt_FileToOpen->installEventFilter(this);
    ui->txt_URLToOpen->installEventFilter(this);
    connect(ui->btn_OpenFile, &QPushButton::clicked, this, &NetscapeDdeWindow::openFile);
    connect(ui->Command3D1, &QPushButton::clicked, this, &NetscapeDdeWindow::openUrl);
    connect(ui->btn_CloseNetscape, &QPushButton::clicked, this, &NetscapeDdeWindow::closeBrowser);
}

NetscapeDdeWindow::~NetscapeDdeWindow() = default;

bool NetscapeDdeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == ui->txt_FileToOpen)
            ui->btn_OpenFile->setDefault(true);
        else if (watched == ui->txt_URLToOpen)
            ui->Command3D1->setDefault(true);
    }
    // The event is passed on, so the boxes still take the focus as usual.
    return QDialog::eventFilter(watched, event);
}

void NetscapeDdeWindow::closeEvent(QCloseEvent* event) {
    emit discarded();
    QDialog::closeEvent(event);
}

void NetscapeDdeWindow::done(int result) {
    emit discarded();
    QDialog::done(result);
}

void NetscapeDdeWindow::openFile() {
    // Empty text only beeps, a text that is not a full path gets a message, and only a full path
    // reaches the browser.
    const FileToOpen file = fileToOpen(ui->txt_FileToOpen->text());
    switch (file.fault) {
    case FileToOpen::Fault::Empty:
        platform_.beep();
        return;
    case FileToOpen::Fault::NotFullPath:
        platform_.messageBox(notFullPathMessage());
        return;
    case FileToOpen::Fault::None:
        link_.execute(browser_topic::showFile, file.command);
        return;
    }
}

void NetscapeDdeWindow::openUrl() {
    // The URL box is sent unchecked, even when it is empty.
    link_.execute(browser_topic::showFile, ui->txt_URLToOpen->text());
}

void NetscapeDdeWindow::closeBrowser() {
    link_.execute(browser_topic::exit, QStringLiteral("CloseThisThing"));
}
