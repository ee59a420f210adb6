/*
 * Builds the Stickler's choice dialog from its designer form, wires its two buttons and reads the
 * ticked boxes into a SticklerChoices. Command2 only hides the dialog, so its ticks last until the
 * close box is used, which emits discarded().
 */
#include "checking/entitler_dialog.h"

#include "ui_entitler_dialog.h"

#include <QCloseEvent>

EntitlerDialog::EntitlerDialog(QWidget* parent)
    : ButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::EntitlerDialog>()) {
    ui->setupUi(this);
    // Closing deletes the dialog, which is why the owner is told through discarded(); hide() from
    // Command2 does not close it, so the dialog and its ticks stay.
    setAttribute(Qt::WA_DeleteOnClose);
    setOkButton(ui->Command1);
    connect(ui->Command2, &QPushButton::clicked, this, &QWidget::hide);
    setCancelButton(ui->Command2);
}

EntitlerDialog::~EntitlerDialog() = default;

SticklerChoices EntitlerDialog::choices() const {
    SticklerChoices choices;
    choices.forbidden = ui->chk_Forbidden->isChecked();
    // With neither option ticked, letterCase keeps its default of Unchanged.
    if (ui->opt_AllCaps->isChecked())
        choices.letterCase = LetterCase::Upper;
    else if (ui->opt_Lowercase->isChecked())
        choices.letterCase = LetterCase::Lower;
    choices.ruleToImage = ui->chk_HRToImage->isChecked();
    choices.listItemToImage = ui->chk_LIToImage->isChecked();
    choices.formatChecker = ui->chk_FormatChecker->isChecked();
    return choices;
}

void EntitlerDialog::closeEvent(QCloseEvent* event) {
    // Unlike Cancel, the close box forgets the choices: the next opening starts afresh.
    emit discarded();
    event->accept();
}
