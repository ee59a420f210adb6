/*
 * A top-level help window whose text browser shows HTML pages from the ":/help" resource folder.
 * showTopic() maps a keyword to a page or writes a fallback page, showContents() opens the index,
 * and both bring the window forward through present().
 */
#include "app/help_window.h"

#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frm_Help"));
    setWindowTitle(QStringLiteral("Tagsmith Help"));
    resize(560, 420);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txt_Help"));
    // Page names without a folder are looked up in this resource folder.
    browser_->setSearchPaths({QStringLiteral(":/help")});
    browser_->setOpenExternalLinks(false);
    auto* contents = new QPushButton(QStringLiteral("Contents"), this);
    contents->setObjectName(QStringLiteral("btn_Contents"));
    connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(contents, 0, Qt::AlignLeft);
    layout->addWidget(browser_);
}

QString HelpWindow::topicPage(const QString& keyword) {
    // Lower-cased, so "Find" and "FIND" both give ":/help/find.html". An empty string means there
    // is no such page.
    const QString page = QStringLiteral(":/help/%1.html").arg(keyword.toLower());
    return QFile::exists(page) ? page : QString();
}

void HelpWindow::showTopic(const QString& keyword) {
    const QString page = topicPage(keyword);
    if (page.isEmpty()) {
        // The keyword is HTML-escaped first, so any markup in it shows as text.
        browser_->setHtml(QStringLiteral("<h2>No help topic</h2><p>There is no help topic for "
                                         "\"%1\".</p><p><a href=\"index.html\">Contents</a></p>")
                              .arg(keyword.toHtmlEscaped()));
    } else {
        // ":/help/find.html" becomes the URL "qrc:/help/find.html".
        browser_->setSource(QUrl(QStringLiteral("qrc") + page));
    }
    present();
}

void HelpWindow::showContents() {
    browser_->setSource(QUrl(QStringLiteral("qrc:/help/index.html")));
    present();
}

QString HelpWindow::shownText() const {
    return browser_->toPlainText();
}

void HelpWindow::present() {
    // A window already open behind others comes to the front and takes the focus.
    show();
    raise();
    activateWindow();
}
