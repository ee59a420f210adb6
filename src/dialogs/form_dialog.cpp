/*
 * Sets up the new-form dialog from its designer form and hands back its two answers, the typed
 * action and the ticked method, for the code that builds the form skeleton.
 */
#include "dialogs/form_dialog.h"

#include "core/dialog_kit.h"
#include "ui_form_dialog.h"

FormDialog::FormDialog(QWidget* parent)
    : ButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::FormDialog>()) {
    ui->setupUi(this);
    // OK stays disabled while the action box is empty, so pressing OK comes with some action text.
    dialogs::enableWhileFilled(ui->ActionURL, ui->btn_OK);
    // Enter alone acts as OK; Ctrl+Enter is not Enter.
    dialogs::enterActsAsOk(ui->ActionURL, ui->btn_OK, Qt::ControlModifier | Qt::AltModifier);
    setOkButton(ui->btn_OK);
    setCancelButton(ui->btn_Cancel);
}

FormDialog::~FormDialog() = default;

QString FormDialog::action() const {
    return ui->ActionURL->text();
}

QString FormDialog::method() const {
    // Post is tested first; while neither radio button is checked the method is empty, and the
    // skeleton then gets no method.
    if (ui->MethodPost->isChecked())
        return QStringLiteral("post");
    if (ui->MethodGet->isChecked())
        return QStringLiteral("get");
    return {};
}
