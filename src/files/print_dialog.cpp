/*
 * Builds frm_Print from its form and turns its buttons into signals: Command1 asks to print,
 * btn_Setup asks for Setup, Command2 rejects.
 */
#include "files/print_dialog.h"

#include "ui_print_dialog.h"

// The flags keep a title bar but no close box.
PrintDialog::PrintDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::PrintDialog>()) {
    ui->setupUi(this);
    connect(ui->Command1, &QPushButton::clicked, this, &PrintDialog::printRequested);
    connect(ui->btn_Setup, &QPushButton::clicked, this, &PrintDialog::setupRequested);
    connect(ui->Command2, &QPushButton::clicked, this, &QDialog::reject);
}

PrintDialog::~PrintDialog() = default;

bool PrintDialog::printTags() const {
    return ui->chk_PrintTags->isChecked();
}
