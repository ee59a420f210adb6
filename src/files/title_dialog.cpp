/*
 * Builds the HTML page skeletons that File, New puts in place, and the small window that asks
 * which one to make. The window only emits titleChosen or noTitleChosen; turning those signals
 * into a skeleton is left to whatever is connected to them.
 */
#include "files/title_dialog.h"

#include "core/dialog_kit.h"
#include "ui_title_dialog.h"

QString titledSkeleton(const QString& title, bool heading, const QString& lineEnd) {
    // The title goes in unescaped. With lineEnd "\n", title "A" and no heading, the result is
    // "<HTML><HEAD>\n<TITLE>A</TITLE></HEAD><BODY>\n\n</BODY></HTML>".
    QString page = QStringLiteral("<HTML><HEAD>") + lineEnd + QStringLiteral("<TITLE>") + title +
                   QStringLiteral("</TITLE></HEAD><BODY>");
    if (heading)
        page += lineEnd + QStringLiteral("<H1>") + title + QStringLiteral("</H1>");
    return page + lineEnd + lineEnd + QStringLiteral("</BODY></HTML>");
}

QString untitledSkeleton(const QString& lineEnd) {
    return QStringLiteral("<HTML><HEAD>") + lineEnd + QStringLiteral("</HEAD><BODY>") + lineEnd +
           lineEnd + QStringLiteral("</BODY></HTML>");
}

TitleDialog::TitleDialog(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TitleDialog>()) {
    ui->setupUi(this);
    // Fixed at the layout's preferred size, so the window cannot be resized.
    setFixedSize(sizeHint());
    // OK works only while a title is typed; None works either way.
    dialogs::enableWhileFilled(ui->txt_Title, ui->btn_OK);
    // Enter and Ctrl+Enter both act as OK, and only while OK can be pressed.
    dialogs::enterActsAsOk(ui->txt_Title, ui->btn_OK);
    connect(ui->btn_OK, &QPushButton::clicked, this,
            [this] { emit titleChosen(ui->txt_Title->text(), ui->chk_Heading->isChecked()); });
    connect(ui->btn_None, &QPushButton::clicked, this, &TitleDialog::noTitleChosen);
}

TitleDialog::~TitleDialog() = default;

void TitleDialog::showDialog() {
    // The title field is not cleared, so the last title is shown again and ready to be typed over.
    dialogs::showModeless(*this);
    ui->txt_Title->setFocus();
}
