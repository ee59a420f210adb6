/*
 * Wraps the generated link form in a ButtonDialog. OK follows whether the box holds text, and
 * resource returns the typed target for the link commands to put in the opening tag.
 */
#include "markup/link_dialog.h"

#include "core/dialog_kit.h"
#include "ui_link_dialog.h"

LinkDialog::LinkDialog(QWidget* parent)
    : ButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::LinkDialog>()) {
    ui->setupUi(this);
    ui->Label1_0->setObjectName(QStringLiteral("Label1(0)"));
    ui->Label1_1->setObjectName(QStringLiteral("Label1(1)"));
    dialogs::enableWhileFilled(ui->txt_Resource, ui->Command1);
    // Enter and Ctrl+Enter act as OK.
    dialogs::enterActsAsOk(ui->txt_Resource, ui->Command1, Qt::AltModifier);
    setOkButton(ui->Command1);
    setCancelButton(ui->Command2);
}

LinkDialog::~LinkDialog() = default;

QString LinkDialog::resource() const {
    return ui->txt_Resource->text();
}
