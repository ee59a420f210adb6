/*
 * Builds the "Title of Page" window in code and writes one of two page skeletons over the whole
 * document. Typing a title enables OK, and Enter in the title field acts as OK through the event
 * filter. None, Thanks writes the untitled skeleton. Either button writes from offset 0, hides the
 * window and gives the keyboard focus back to the main window's text.
 */
#include "markup/title_dialog.h"

#include "app/document.h"
#include "app/main_window.h"
#include "app/text_control.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// With title "Home", heading on and lineEnd "\n" this gives
// "<HTML><HEAD>\n<TITLE>Home</TITLE></HEAD><BODY>\n<H1>Home</H1>\n\n</BODY></HTML>"; the title is
// inserted as typed.
QString titledSkeleton(const QString& title, bool heading, const QString& lineEnd) {
    QString page = QStringLiteral("<HTML><HEAD>") + lineEnd + QStringLiteral("<TITLE>") + title +
                   QStringLiteral("</TITLE></HEAD><BODY>");
    if (heading)
        page += lineEnd + QStringLiteral("<H1>") + title + QStringLiteral("</H1>");
    return page + lineEnd + lineEnd + QStringLiteral("</BODY></HTML>");
}

// Keeps the same empty line between the BODY tags as the titled form, but leaves HEAD without a
// TITLE.
QString untitledSkeleton(const QString& lineEnd) {
    return QStringLiteral("<HTML><HEAD>") + lineEnd + QStringLiteral("</HEAD><BODY>") + lineEnd +
           lineEnd + QStringLiteral("</BODY></HTML>");
}

// The flags leave out the close-button hint, so the title bar offers no close box; the window is
// put away only by hide.
TitleDialog::TitleDialog(MainWindow& window)
    : QWidget(&window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      window_(window) {
    setObjectName(QStringLiteral("frm_Title"));
    setWindowTitle(QStringLiteral("Title of Page"));

    auto* prompt = new QLabel(QStringLiteral("&Title:"), this);
    txt_Title = new QLineEdit(this);
    txt_Title->setObjectName(QStringLiteral("txt_Title"));
    txt_Title->setMinimumWidth(260);
    prompt->setBuddy(txt_Title);
    chk_Heading = new QCheckBox(QStringLiteral("Make Matching Heading"), this);
    chk_Heading->setObjectName(QStringLiteral("chk_Heading"));
    chk_Heading->setChecked(true);

    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    btn_OK = new QPushButton(QStringLiteral("OK"), Panel3D1);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    // OK starts disabled because the title starts empty; the textChanged lambda enables it only
    // while the text is non-empty.
    btn_OK->setEnabled(false);
    btn_None = new QPushButton(QStringLiteral("None, Thanks"), Panel3D1);
    btn_None->setObjectName(QStringLiteral("btn_None"));
    auto* buttons = new QHBoxLayout(Panel3D1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_None);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(txt_Title);
    layout->addWidget(chk_Heading);
    layout->addWidget(Panel3D1);
    // Fixed at the size the finished layout asks for, so the window cannot be resized.
    setFixedSize(sizeHint());

    connect(txt_Title, &QLineEdit::textChanged, this,
            [this](const QString& text) { btn_OK->setEnabled(!text.isEmpty()); });
    txt_Title->installEventFilter(this);
    connect(btn_OK, &QPushButton::clicked, this, &TitleDialog::ok);
    connect(btn_None, &QPushButton::clicked, this, &TitleDialog::none);
}

bool TitleDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_Title && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter and Ctrl+Enter both act as OK, and only while OK can be pressed.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (btn_OK->isEnabled())
                ok();
            return true;
        }
    }
    // Every other key, and every event for other objects, goes on to the base filter.
    return QWidget::eventFilter(watched, event);
}

// raise and activateWindow bring forward a window that may already be open; the title field takes
// the focus so typing starts there.
void TitleDialog::showDialog() {
    show();
    raise();
    activateWindow();
    txt_Title->setFocus();
}

void TitleDialog::ok() {
    writeSkeleton(
        titledSkeleton(txt_Title->text(), chk_Heading->isChecked(), window_.document().lineEnd()));
}

void TitleDialog::none() {
    writeSkeleton(untitledSkeleton(window_.document().lineEnd()));
}

// The wait cursor covers the write and the focus change and is restored last, keeping the override
// and restore calls paired.
void TitleDialog::writeSkeleton(const QString& skeleton) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The write is the program's, so nothing in the title is converted as typing would be.
    window_.document().writeBack(skeleton, 0);
    hide();
    window_.raise();
    window_.activateWindow();
    window_.text()->setFocus();
    QApplication::restoreOverrideCursor();
}
