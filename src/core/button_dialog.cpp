/*
 * Connects a form's OK and Cancel buttons to the dialog's signals and sends Esc and the close box
 * through Cancel's click, so every way of leaving emits cancelPressed.
 */
#include "core/button_dialog.h"

#include "core/dialog_kit.h"

#include <QAbstractButton>

void ButtonDialog::setOkButton(QAbstractButton* ok) {
    connect(ok, &QAbstractButton::clicked, this, &ButtonDialog::okPressed);
}

void ButtonDialog::setCancelButton(QAbstractButton* cancel) {
    cancel_ = cancel;
    connect(cancel, &QAbstractButton::clicked, this, &ButtonDialog::cancelPressed);
}

void ButtonDialog::reject() {
    if (cancel_)
        cancel_->click();
    else
        QDialog::reject();
}

void ButtonDialog::cancelReturnsTo(QWidget& window) {
    connect(this, &ButtonDialog::cancelPressed, this, [this, &window] {
        hide();
        dialogs::bringToFront(window);
    });
}
