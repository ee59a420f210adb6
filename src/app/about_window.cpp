#include "app/about_window.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutWindow::AboutWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frm_About"));
    setWindowTitle(QStringLiteral("About Tagsmith"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("img_About"));
    picture->setPixmap(QIcon(QStringLiteral(":/icons/tagsmith.svg")).pixmap(64, 64));

    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("lbl_About"));
    text->setText(QStringLiteral("<b>Tagsmith v0.99c</b><br>An editor for HTML source text.<br>"
                                 "Version %1, built with Qt %2 and QScintilla.")
                      .arg(QStringLiteral(TAGSMITH_VERSION), QString::fromLatin1(qVersion())));
    text->setTextFormat(Qt::RichText);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btn_OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this, mainWindow] {
        hide();
        mainWindow->raise();
        mainWindow->activateWindow();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
