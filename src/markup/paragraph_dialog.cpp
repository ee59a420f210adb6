/*
 * Builds the paragraph form from its generated layout and answers the paragraph command's
 * questions about the chosen alignment and word wrap. OK and Cancel only hide the dialog, so the
 * choices last between uses. Only the close box ends it: it emits discarding and schedules
 * deletion.
 */
#include "markup/paragraph_dialog.h"

#include "ui_paragraph_dialog.h"

#include <QCloseEvent>

ParagraphDialog::ParagraphDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::ParagraphDialog>()) {
    ui->setupUi(this);
    connect(ui->btn_OK, &QPushButton::clicked, this, &QWidget::hide);
    connect(ui->btn_Cancel, &QPushButton::clicked, this, &QWidget::hide);
}

ParagraphDialog::~ParagraphDialog() = default;

// The options are tested in this fixed order and the first checked one wins; with none of the five
// checked, the result is the empty string.
QString ParagraphDialog::alignment() const {
    if (ui->opt_Left->isChecked())
        return QStringLiteral("left");
    if (ui->opt_Right->isChecked())
        return QStringLiteral("right");
    if (ui->opt_Center->isChecked())
        return QStringLiteral("center");
    if (ui->opt_Indent->isChecked())
        return QStringLiteral("indent");
    if (ui->opt_Justify->isChecked())
        return QStringLiteral("justify");
    return {};
}

bool ParagraphDialog::wordWrap() const {
    return ui->chk_WordWrap->isChecked();
}

// The base handler runs first, so a refused close emits nothing and keeps the dialog. deleteLater
// waits for the event loop, so slots on discarding can still read the dialog.
void ParagraphDialog::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    if (!event->isAccepted())
        return;
    emit discarding();
    deleteLater();
}
