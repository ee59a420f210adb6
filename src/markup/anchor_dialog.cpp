/*
 * Wraps the generated anchor form in a ButtonDialog. The box's text is the anchor name, OK is
 * enabled only while the box holds text, and clearName empties the box so the next showing starts
 * afresh.
 */
#include "markup/anchor_dialog.h"

#include "core/dialog_kit.h"
#include "ui_anchor_dialog.h"

AnchorDialog::AnchorDialog(QWidget* parent)
    : ButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::AnchorDialog>()) {
    ui->setupUi(this);
    dialogs::enableWhileFilled(ui->txt_Anchor, ui->btn_OK);
    setOkButton(ui->btn_OK);
    setCancelButton(ui->btn_Cancel);
}

AnchorDialog::~AnchorDialog() = default;

QString AnchorDialog::anchorName() const {
    return ui->txt_Anchor->text();
}

void AnchorDialog::clearName(bool disableOk) {
    if (disableOk)
        ui->btn_OK->setEnabled(false);
    ui->txt_Anchor->clear();
}
