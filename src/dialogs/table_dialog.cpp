#include "dialogs/table_dialog.h"

#include "core/dialog_kit.h"
#include "ui_table_dialog.h"

TableDialog::TableDialog(QWidget* parent)
    : ButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TableDialog>()) {
    ui->setupUi(this);
    // The dialog keeps its size while the width box comes and goes.
    QSizePolicy policy = ui->txt_BorderWidth->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    ui->txt_BorderWidth->setSizePolicy(policy);
    ui->txt_BorderWidth->setVisible(ui->chk_TableBorder->isChecked());
    // Hiding the width box keeps its text for the next time the border is ticked.
    connect(ui->chk_TableBorder, &QCheckBox::toggled, ui->txt_BorderWidth, &QWidget::setVisible);
    dialogs::enterActsAsOk(ui->txt_TableCaption, ui->Command1, Qt::AltModifier);
    setOkButton(ui->Command1);
    setCancelButton(ui->Command2);
}

TableDialog::~TableDialog() = default;

QString TableDialog::caption() const {
    return ui->txt_TableCaption->text();
}

bool TableDialog::border() const {
    return ui->chk_TableBorder->isChecked();
}

QString TableDialog::borderWidth() const {
    return ui->txt_BorderWidth->text();
}
