/*
 * Builds the character dialog from its designer form and reads its controls back as a
 * CharacterFormat. The constructor gives the six heading buttons indexed names and sets OK and
 * Cancel. format() turns the checked heading into a level, keeps the font size as typed and
 * gathers the ticked effect boxes by the names in the effect table.
 */
#include "dialogs/character_dialog.h"

#include "ui_character_dialog.h"

CharacterDialog::CharacterDialog(QWidget* parent)
    : ButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::CharacterDialog>()) {
    ui->setupUi(this);
    QRadioButton* headings[] = {ui->opt_Heading_0, ui->opt_Heading_1, ui->opt_Heading_2,
                                ui->opt_Heading_3, ui->opt_Heading_4, ui->opt_Heading_5};
    for (int i = 0; i < 6; ++i)
        headings[i]->setObjectName(QStringLiteral("opt_Heading(%1)").arg(i));
    setOkButton(ui->btn_OK);
    setCancelButton(ui->Command1);
}

CharacterDialog::~CharacterDialog() = default;

CharacterFormat CharacterDialog::format() const {
    CharacterFormat format;
    const QRadioButton* headings[] = {ui->opt_Heading_0, ui->opt_Heading_1, ui->opt_Heading_2,
                                      ui->opt_Heading_3, ui->opt_Heading_4, ui->opt_Heading_5};
    for (int i = 0; i < 6; ++i) {
        // Button i gives level i + 1, so opt_Heading_0 is level 1. With none checked, heading
        // stays 0.
        if (headings[i]->isChecked())
            format.heading = i + 1;
    }
    format.fontSize = ui->cmb_FontSize->currentText();
    format.centered = ui->chk_Centered->isChecked();
    for (const CharacterEffect& effect : characterEffects) {
        // A box that is missing from the form is skipped rather than dereferenced.
        const auto* box = findChild<QCheckBox*>(QString::fromLatin1(effect.box));
        if (box && box->isChecked())
            format.effects << box->objectName();
    }
    return format;
}
